#pragma once
// Holds the write lock of a store file from a connection of its own (BEGIN IMMEDIATE), the way another program that
// has the file open for writing would; the game's writes then wait for it and fail after their bounded wait.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace engine::test {

class HeldWriteLock {
public:
    explicit HeldWriteLock(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    }
    ~HeldWriteLock() {
        if (releaser.joinable()) releaser.join();
        Release();
        sqlite3_close(db);
    }
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void Release() {
        if (held) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        held = false;
    }
    // Lets go after a while, from another thread, while this one waits on the lock.
    void ReleaseAfter(std::chrono::milliseconds wait) {
        releaser = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            Release();
        });
    }

private:
    sqlite3* db = nullptr;
    bool held = true;
    std::thread releaser;
};

}  // namespace engine::test
