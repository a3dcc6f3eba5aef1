#pragma once
// The player's persistent key-value store: one SQLite file, texts by key. Every write is its own transaction and
// is on disk when the call returns, so a crash of the process (or of the machine) right after it loses nothing;
// a batch writes many keys in one transaction, all or nothing. A write that finds the file locked by another
// connection waits a bounded time (BusyTimeout) and then fails. Failed writes log one line and return false.
// All operations may be called from any thread; they are serialised.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    enum class OpenStatus {
        Ok,
        CannotOpen,  // the file or its folder cannot be opened or written (missing folder, permissions, lock)
        Damaged,     // the file is not a store or fails the integrity check
    };

    // What to do with a damaged file: report it (the default), or keep it aside as
    // "<file>.damaged-<yyyymmdd-hhmmss>" and start an empty store in its place. It is never deleted.
    enum class IfDamaged { Report, MoveAsideAndStartFresh };

    struct OpenResult {
        std::unique_ptr<KeyValueStore> store;  // empty unless status is Ok
        OpenStatus status = OpenStatus::CannotOpen;
        std::string error;                  // one line naming the file and the reason; empty when Ok
        std::filesystem::path damagedCopy;  // where a damaged file was moved, when a fresh start was asked

        explicit operator bool() const { return status == OpenStatus::Ok; }
    };

    // Writes applied together by Write: sets, deletes and copies in the order given.
    class Batch {
    public:
        void Set(std::string key, std::string value);
        void Delete(std::string key);
        // Creates `to` with the value `from` holds when the batch runs, without reading it into memory (nothing
        // when `from` is absent); the batch fails when `to` exists, so nothing is ever overwritten by it.
        void CopyToNewKey(std::string from, std::string to);
        [[nodiscard]] bool IsEmpty() const { return operations.empty(); }

    private:
        friend class KeyValueStore;
        enum class Kind { Set, Delete, Copy };
        struct Operation {
            Kind kind = Kind::Set;
            std::string key;
            std::string value;  // Set: the text; Copy: the key copied from
        };
        std::vector<Operation> operations;
    };

    // Opens or creates the store file; the folder must exist. The file is checked before use.
    [[nodiscard]] static OpenResult Open(const std::filesystem::path& file, IfDamaged ifDamaged = IfDamaged::Report);
    // A store that lives in memory only, for tests.
    [[nodiscard]] static std::unique_ptr<KeyValueStore> OpenInMemory();

    // The store the game uses, set up by the executable (file DefaultFile() in the save folder) or by a test.
    // Using it before it is set is a programmer error.
    static void SetDefault(std::unique_ptr<KeyValueStore> store);
    [[nodiscard]] static KeyValueStore& Default();
    [[nodiscard]] static bool HasDefault();
    [[nodiscard]] static std::filesystem::path DefaultFile();  // "save.db" in SaveFolder::SaveDir()

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Reads. A read that fails (I/O error) logs one line and answers as if the key were absent.
    [[nodiscard]] bool HasKey(std::string_view key) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // A read that tells a missing key from a failed read (the caller must not take a failure for "no save"), and
    // a text above `maxBytes` from one it can use (that text is not copied out).
    struct ReadResult {
        enum class Status { Found, Missing, Failed, TooLarge };
        Status status = Status::Missing;
        std::string value;     // the text when Found
        std::size_t size = 0;  // its size in bytes when Found or TooLarge
    };
    [[nodiscard]] ReadResult Read(std::string_view key, std::size_t maxBytes = SIZE_MAX) const;

    // Writes, each one transaction. False (and one log line) when nothing was written.
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool DeleteKey(std::string_view key);
    [[nodiscard]] bool DeleteAll();
    // All of the batch or, on any failure, none of it.
    [[nodiscard]] bool Write(const Batch& batch);

    // How long a write waits for a lock another connection holds before it fails.
    static constexpr std::chrono::milliseconds defaultBusyTimeout{5000};
    void SetBusyTimeout(std::chrono::milliseconds wait);

    // The reason of the last failed operation, for the caller's message.
    [[nodiscard]] std::string LastError() const;
    [[nodiscard]] const std::filesystem::path& File() const;

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
