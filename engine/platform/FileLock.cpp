#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// The process id the holder wrote into the file, as text; empty when there is none.
std::string HolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t size = ::pread(descriptor, text, sizeof text - 1, 0);
    if (size <= 0) return {};
    std::string_view id(text, static_cast<std::size_t>(size));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
    for (const char c : id) {
        if (c < '0' || c > '9') return {};
    }
    return std::string(id);
}

}  // namespace

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& file, std::string& error) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = HolderOf(descriptor);
            error =
                "another process" + (holder.empty() ? std::string() : " (" + holder + ")") + " holds " + file.string();
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(reason);
        }
        ::close(descriptor);
        return nullptr;
    }
    // who holds it, for the message of the next one that tries (the lock does not depend on it)
    const std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) (void)!::pwrite(descriptor, id.data(), id.size(), 0);
    return std::unique_ptr<FileLock>(new FileLock(file, descriptor));
}

FileLock::~FileLock() { ::close(descriptor_); }

}  // namespace engine
