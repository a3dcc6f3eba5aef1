#pragma once
// An exclusive lock held through a lock file for the life of the object, so that one process at a time uses what
// the file guards (the game's save folder). The lock is the operating system's (flock): it goes with the process,
// so a crash never leaves a stale lock behind. A second holder, in this process or another, is refused.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FileLock {
public:
    // Takes the lock on `file` (created when missing). Null with `error` set when another holder has it (naming its
    // process when it wrote one) or the file cannot be opened.
    [[nodiscard]] static std::unique_ptr<FileLock> Acquire(const std::filesystem::path& file, std::string& error);

    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

private:
    FileLock(std::filesystem::path file, int descriptor) : file_(std::move(file)), descriptor_(descriptor) {}

    std::filesystem::path file_;
    int descriptor_;
};

}  // namespace engine
