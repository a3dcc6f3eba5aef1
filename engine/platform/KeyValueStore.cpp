#include "engine/platform/KeyValueStore.h"

#include "engine/core/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/SaveFolder.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The SQLite codes that mean the file's contents are bad, as opposed to the file being unreachable.
bool IsDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string DamagedName(const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return file.string() + ".damaged-" + stamp;
}

// SQLite keeps recent commits in "<file>-wal" and an index of it in "<file>-shm"; they belong to the file.
const char* const sidecarSuffixes[] = {"-wal", "-shm"};

// Moves a damaged store and its sidecar files to a name nothing else uses. The copy keeps its sidecars under the
// same suffixes, so it still opens as it was. Returns the new name of the store file, or empty with `error` set.
fs::path MoveAside(const fs::path& file, std::string& error) {
    const std::string base = DamagedName(file);
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec) || fs::exists(target + "-shm", ec); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (!FileSystem::RenameNoReplace(file, target, error)) return {};
    for (const char* suffix : sidecarSuffixes) {
        const fs::path sidecar = file.string() + suffix;
        if (!fs::exists(sidecar, ec)) continue;
        // A sidecar left behind would be read back into the fresh store, so its failure stops the fresh start.
        if (!FileSystem::RenameNoReplace(sidecar, target + suffix, error)) return {};
    }
    return target;
}

// Members are destroyed in reverse order, so the connection (declared first) closes after its statements.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
};

class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    }
    sqlite3_stmt* Get() const { return stmt; }

private:
    sqlite3_stmt* stmt = nullptr;
};

}  // namespace

struct KeyValueStore::Impl {
    Connection connection;
    fs::path file;
    mutable std::mutex mutex;
    mutable std::string lastError;

    Statement has, get, set, copy, erase, eraseAll, begin, commit, rollback;

    sqlite3* Db() const { return connection.db; }

    // Runs a write statement to its end; the statement is reset and unbound in every case.
    bool Run(const Statement& statement) const {
        sqlite3_stmt* stmt = statement.Get();
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    // Records and logs why `what` failed, with the connection's message.
    void Fail(const std::string& what) const {
        lastError = what + " in " + file.string() + ": " + sqlite3_errmsg(Db());
        Debug::LogError(lastError);
    }
};

namespace {

// Texts are bound without copying: every statement runs while the caller's text is alive. An empty view may have
// no data pointer, which SQLite would bind as NULL instead of the empty text.
bool BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return false;
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC) == SQLITE_OK;
}

// Every row of a pragma's answer, first column only; `rc` is the last step's code.
std::vector<std::string> PragmaRows(sqlite3* db, const char* sql, int& rc) {
    std::vector<std::string> rows;
    Statement statement;
    rc = statement.Prepare(db, sql);
    if (rc != SQLITE_OK) return rows;
    while ((rc = sqlite3_step(statement.Get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.Get(), 0));
        rows.emplace_back(text != nullptr ? text : "");
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return rows;
}

KeyValueStore::OpenResult Failure(KeyValueStore::OpenStatus status, std::string error) {
    KeyValueStore::OpenResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
KeyValueStore::~KeyValueStore() = default;

KeyValueStore::OpenResult KeyValueStore::Open(const fs::path& file, IfDamaged ifDamaged) {
    auto impl = std::make_unique<Impl>();
    impl->file = file;
    const std::string name = file.string();
    const bool inMemory = name == ":memory:";
    const auto fail = [&](int rc, const std::string& why) {
        const OpenStatus status = IsDamageCode(rc) ? OpenStatus::Damaged : OpenStatus::CannotOpen;
        const char* reason = impl->Db() != nullptr ? sqlite3_errmsg(impl->Db()) : sqlite3_errstr(rc);
        return Failure(status, "cannot open the key-value store " + name + ": " + why + " (" + reason + ")");
    };
    // A damaged file is reported, or, when asked, kept aside and replaced by an empty store.
    const auto handle = [&](OpenResult failure) {
        if (failure.status != OpenStatus::Damaged || ifDamaged != IfDamaged::MoveAsideAndStartFresh || inMemory) {
            return failure;
        }
        impl.reset();  // close the file before moving it
        std::string moveError;
        const fs::path copy = MoveAside(file, moveError);
        if (copy.empty()) {
            return Failure(OpenStatus::Damaged, failure.error + "; keeping it aside failed: " + moveError);
        }
        Debug::LogWarning(failure.error + "; kept as " + copy.string() + ", starting an empty store");
        OpenResult fresh = Open(file, IfDamaged::Report);
        fresh.damagedCopy = copy;
        return fresh;
    };

    // open the file without writing anything to it yet
    int rc = sqlite3_open_v2(name.c_str(), &impl->connection.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return handle(fail(rc, "open failed"));
    sqlite3_extended_result_codes(impl->Db(), 1);
    sqlite3_busy_timeout(impl->Db(), static_cast<int>(defaultBusyTimeout.count()));

    // check the contents before the first write, so a damaged file is never changed
    const std::vector<std::string> check = PragmaRows(impl->Db(), "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return handle(fail(rc, "reading failed"));
    if (check.size() != 1 || check.front() != "ok") {
        const std::string finding = check.empty() ? std::string("no check result") : check.front();
        return handle(Failure(OpenStatus::Damaged, "the key-value store " + name + " is damaged: " + finding));
    }
    if (sqlite3_db_readonly(impl->Db(), "main") == 1) {
        return Failure(OpenStatus::CannotOpen, "the key-value store " + name + " is read-only");
    }

    // the table; an existing one is left as it is
    rc = sqlite3_exec(impl->Db(),
                      "PRAGMA synchronous=FULL;"
                      "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT);",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return handle(fail(rc, "setting up the table failed"));

    // every statement the store runs; a table of another shape makes this fail before anything was written
    const struct {
        Statement& statement;
        const char* sql;
    } statements[] = {
        {impl->has, "SELECT 1 FROM kv WHERE key = ?1"},
        {impl->get, "SELECT value FROM kv WHERE key = ?1"},
        {impl->set, "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
        {impl->copy, "INSERT INTO kv(key, value) SELECT ?2, value FROM kv WHERE key = ?1"},
        {impl->erase, "DELETE FROM kv WHERE key = ?1"},
        {impl->eraseAll, "DELETE FROM kv"},
        {impl->begin, "BEGIN IMMEDIATE"},
        {impl->commit, "COMMIT"},
        {impl->rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        rc = statement.Prepare(impl->Db(), sql);
        if (rc == SQLITE_ERROR) {
            return handle(Failure(OpenStatus::Damaged, "the key-value store " + name +
                                                           " has an unexpected table layout (" +
                                                           sqlite3_errmsg(impl->Db()) + ")"));
        }
        if (rc != SQLITE_OK) return handle(fail(rc, "preparing statements failed"));
    }

    // journal and durability: WAL with a full sync at every commit, set once the file is known to be ours
    const std::vector<std::string> mode = PragmaRows(impl->Db(), "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return handle(fail(rc, "setting the journal failed"));
    if (!inMemory && (mode.empty() || mode.front() != "wal")) {
        Debug::LogWarning("the key-value store " + name + " runs without a write-ahead log (journal mode " +
                          (mode.empty() ? std::string("unknown") : mode.front()) + ")");
    }

    OpenResult result;
    result.status = OpenStatus::Ok;
    result.store.reset(new KeyValueStore(std::move(impl)));
    return result;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    OpenResult result = Open(":memory:");
    if (!result) {
        Debug::LogError(result.error);
        std::abort();
    }
    return std::move(result.store);
}

// the default store

namespace {
std::unique_ptr<KeyValueStore> defaultStore;
}  // namespace

void KeyValueStore::SetDefault(std::unique_ptr<KeyValueStore> store) { defaultStore = std::move(store); }
bool KeyValueStore::HasDefault() { return defaultStore != nullptr; }
fs::path KeyValueStore::DefaultFile() { return SaveFolder::SaveDir() / "save.db"; }

KeyValueStore& KeyValueStore::Default() {
    // Answering from a stand-in store would let the game believe it saved, so this stops instead.
    if (defaultStore == nullptr) {
        Debug::LogError("the key-value store was used before it was opened");
        std::abort();
    }
    return *defaultStore;
}

// reads

bool KeyValueStore::HasKey(std::string_view key) const {
    const std::lock_guard lock(impl->mutex);
    sqlite3_stmt* stmt = impl->has.Get();
    const int rc = BindText(stmt, 1, key) ? sqlite3_step(stmt) : SQLITE_TOOBIG;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) impl->Fail("cannot read key '" + std::string(key) + "'");
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_ROW;
}

KeyValueStore::ReadResult KeyValueStore::Read(std::string_view key, std::size_t maxBytes) const {
    const std::lock_guard lock(impl->mutex);
    sqlite3_stmt* stmt = impl->get.Get();
    const int rc = BindText(stmt, 1, key) ? sqlite3_step(stmt) : SQLITE_TOOBIG;
    ReadResult result;
    if (rc == SQLITE_ROW) {
        // the size first: a text above the limit is never copied
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        result.size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0));
        if (result.size > maxBytes) {
            result.status = ReadResult::Status::TooLarge;
        } else {
            result.status = ReadResult::Status::Found;
            result.value.assign(text != nullptr ? text : "", result.size);
        }
    } else if (rc != SQLITE_DONE) {
        result.status = ReadResult::Status::Failed;
        impl->Fail("cannot read key '" + std::string(key) + "'");
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    ReadResult result = Read(key);
    return result.status == ReadResult::Status::Found ? std::move(result.value) : std::string(defaultValue);
}

// writes

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    const std::lock_guard lock(impl->mutex);
    sqlite3_stmt* stmt = impl->set.Get();
    if (BindText(stmt, 1, key) && BindText(stmt, 2, value) && impl->Run(impl->set)) return true;
    sqlite3_clear_bindings(stmt);
    impl->Fail("cannot write key '" + std::string(key) + "'");
    return false;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    const std::lock_guard lock(impl->mutex);
    if (BindText(impl->erase.Get(), 1, key) && impl->Run(impl->erase)) return true;
    sqlite3_clear_bindings(impl->erase.Get());
    impl->Fail("cannot delete key '" + std::string(key) + "'");
    return false;
}

bool KeyValueStore::DeleteAll() {
    const std::lock_guard lock(impl->mutex);
    if (impl->Run(impl->eraseAll)) return true;
    impl->Fail("cannot delete all keys");
    return false;
}

void KeyValueStore::Batch::Set(std::string key, std::string value) {
    operations.push_back({Kind::Set, std::move(key), std::move(value)});
}

void KeyValueStore::Batch::Delete(std::string key) { operations.push_back({Kind::Delete, std::move(key), {}}); }

void KeyValueStore::Batch::CopyToNewKey(std::string from, std::string to) {
    operations.push_back({Kind::Copy, std::move(to), std::move(from)});
}

bool KeyValueStore::Write(const Batch& batch) {
    const std::lock_guard lock(impl->mutex);
    if (!impl->Run(impl->begin)) {
        impl->Fail("cannot start a batch");
        return false;
    }
    for (const auto& op : batch.operations) {
        using Kind = Batch::Kind;
        const Statement& statement = op.kind == Kind::Set    ? impl->set
                                     : op.kind == Kind::Copy ? impl->copy
                                                             : impl->erase;
        sqlite3_stmt* stmt = statement.Get();
        // a copy binds its source first, as its statement reads it
        const bool bound = op.kind == Kind::Set    ? BindText(stmt, 1, op.key) && BindText(stmt, 2, op.value)
                           : op.kind == Kind::Copy ? BindText(stmt, 1, op.value) && BindText(stmt, 2, op.key)
                                                   : BindText(stmt, 1, op.key);
        const bool ok = bound && impl->Run(statement);
        if (!ok) {
            sqlite3_clear_bindings(stmt);
            impl->Fail("cannot write key '" + op.key + "' of a batch of " + std::to_string(batch.operations.size()));
            // A statement that failed may have ended the transaction already; the rollback then fails harmlessly.
            (void)impl->Run(impl->rollback);
            return false;
        }
    }
    if (!impl->Run(impl->commit)) {
        impl->Fail("cannot commit a batch of " + std::to_string(batch.operations.size()));
        (void)impl->Run(impl->rollback);
        return false;
    }
    return true;
}

void KeyValueStore::SetBusyTimeout(std::chrono::milliseconds wait) {
    const std::lock_guard lock(impl->mutex);
    sqlite3_busy_timeout(impl->Db(), static_cast<int>(wait.count()));
}

std::string KeyValueStore::LastError() const {
    const std::lock_guard lock(impl->mutex);
    return impl->lastError;
}

const fs::path& KeyValueStore::File() const { return impl->file; }

}  // namespace engine
