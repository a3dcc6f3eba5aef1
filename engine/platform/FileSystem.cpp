/*
 * Creates and moves files so that an existing target is never overwritten. CreateFileDurably
 * writes and syncs a temporary file beside the target, then hands it to RenameNoReplace, which
 * refuses a taken name and syncs the folder after a move. The order matters: the content reaches
 * the disk before the final name appears.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(const char* what, const fs::path& file) {
    // Reads errno, so call it before anything else that may change it.
    return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the text: 4 of 10 bytes leaves 6 for the next round.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// So that a rename or a new file in the folder survives a power loss as well.
void SyncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which means the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileSystem::RenameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        SyncDirectory(to.parent_path());
        return true;
    }
    // Some file systems lack the no-replace flag: a hard link fails just as safely when the target exists.
    if (errno == EINVAL || errno == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            SyncDirectory(to.parent_path());
            return true;
        }
    }
    // After a failed fallback, errno holds the link's reason, not the rename's.
    error = ErrnoText("cannot move", from) + " (to " + to.string() + ")";
    return false;
}

bool FileSystem::CreateFileDurably(const fs::path& file, std::string_view text, std::string& error) {
    // The process id keeps two processes creating the same file from sharing a temporary one.
    const fs::path temp = fs::path(file).concat(".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before the close, which could overwrite errno.
    if (!written) error = ErrnoText("cannot write", temp);
    ::close(fd);
    const bool moved = written && RenameNoReplace(temp, file, error);
    // After a successful move the temporary name is already gone.
    if (!moved) ::unlink(temp.c_str());
    return moved;
}

}  // namespace engine
