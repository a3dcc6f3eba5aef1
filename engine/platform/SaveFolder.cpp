/*
 * Picks the folder for the player's data: the override if one is set, otherwise a path built from
 * the environment. SaveDir works it out afresh on each call and creates it when needed, so a
 * changed override takes effect at the next call.
 */
#include "engine/platform/SaveFolder.h"

#include "engine/core/Debug.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Guards the two paths below. It is not recursive, and SaveDir calls DefaultSaveDir while holding
// it, so DefaultSaveDir must not lock it.
std::mutex folderMutex;
fs::path overrideDir;
fs::path reportedFailure;  // the last folder whose creation failed, so the log says it once

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return ".";
}

}  // namespace

void SaveFolder::SetSaveDir(const fs::path& dir) {
    const std::lock_guard lock(folderMutex);
    overrideDir = dir;
}

fs::path SaveFolder::DefaultSaveDir() {
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "stillshot";
    }
    return HomeDir() / ".local" / "share" / "stillshot";
}

fs::path SaveFolder::SaveDir() {
    const std::lock_guard lock(folderMutex);
    const fs::path dir = overrideDir.empty() ? DefaultSaveDir() : overrideDir;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        // Only the latest failure is remembered: failures of A, A, B, A log A, B and A.
        if (ec && reportedFailure != dir) {
            reportedFailure = dir;
            Debug::LogError("cannot create the save folder " + dir.string() + ": " + ec.message());
        }
    }
    return dir;
}

}  // namespace engine
