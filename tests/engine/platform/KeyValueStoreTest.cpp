/*
 * Checks a key-value store kept in an SQLite file by going around it: the tests damage, lock or
 * alter the file from outside, then see what the store reports. Stores meant to show what reached
 * the disk are closed by a scope or a temporary and opened again, so the answers come from the
 * file and not from the first object. Tests that need no file use an in-memory store. The default
 * store and the save folder are process-wide, so the tests that set them also clear them.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"
#include "tests/engine/platform/HeldWriteLock_local.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Uses EXPECT because gtest's ASSERT macros return without a value and so only compile in void
// functions. After a failed open the caller still gets the result's store pointer, so it has to
// check that before using it.
std::unique_ptr<KeyValueStore> OpenOrFail(const fs::path& file) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(file);
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
}

// Runs SQL on the file behind the store's back, as a test's way to break it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT here leaves RunSql only; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // On success sqlite3_exec leaves error null, and sqlite3_free accepts null, so no branch is
    // needed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Makes every insert or update of the key "refused" fail, the way a full disk or I/O error would.
constexpr const char* refuseKeySql =
    "CREATE TRIGGER refuse_insert BEFORE INSERT ON kv WHEN NEW.key = 'refused'"
    "  BEGIN SELECT RAISE(ABORT, 'refused'); END;"
    "CREATE TRIGGER refuse_update BEFORE UPDATE ON kv WHEN NEW.key = 'refused'"
    "  BEGIN SELECT RAISE(ABORT, 'refused'); END;";

TEST(KeyValueStore, RoundTripSurvivesReopening) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("Data+User"));
        EXPECT_EQ(store->GetString("Data+User", "fallback"), "fallback");
        ASSERT_TRUE(store->SetString("Data+User", R"({"gem":30,"name":"ÉÈ 勇者"})"));
        // The second write to the same key has to replace the first: 31 is expected after
        // reopening, not 30.
        ASSERT_TRUE(store->SetString("Data+User", R"({"gem":31})"));
        // A default string_view has a null data pointer, which SQLite would bind as NULL rather
        // than as empty text. The key must still come back as present and empty.
        ASSERT_TRUE(store->SetString("fix_tutorial_1.0.4", std::string_view{}));
        ASSERT_TRUE(store->SetString(std::string_view{}, "empty key"));
        ASSERT_TRUE(store->SetString("gone", "x"));
        ASSERT_TRUE(store->DeleteKey("gone"));
        // Deleting a key that was never set counts as success.
        ASSERT_TRUE(store->DeleteKey("never there"));
    }
    // The scope above destroyed the first store, so everything from here on is read back from the
    // file.
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Data+User"), R"({"gem":31})");
    // An empty text is a present key, not an absent one.
    EXPECT_TRUE(store->HasKey("fix_tutorial_1.0.4"));
    EXPECT_EQ(store->GetString("fix_tutorial_1.0.4", "fallback"), "");
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_FALSE(store->HasKey("gone"));
    ASSERT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("Data+User"));
    EXPECT_FALSE(store->HasKey("fix_tutorial_1.0.4"));
}

// Sets and deletes are interleaved so that grouping them by kind would show. Running all deletes
// first would leave "a" present; running all sets first would lose "b". Only the order of the
// calls gives "a" absent and "b" equal to "2".
TEST(KeyValueStore, BatchAppliesItsWritesInOrder) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store->SetString("old", "1"));
    KeyValueStore::Batch batch;
    batch.Set("a", "1");
    batch.Delete("a");
    batch.Delete("b");
    batch.Set("b", "2");
    batch.Set("old", "3");
    ASSERT_TRUE(store->Write(batch));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("b"), "2");
    EXPECT_EQ(store->GetString("old"), "3");
    // An empty batch is a success, so callers need not check for one.
    EXPECT_TRUE(store->Write(KeyValueStore::Batch{}));
}

TEST(KeyValueStore, FailedWritesReportFailureAndBatchesLeaveNothing) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    {
        auto store = OpenOrFail(file);
        ASSERT_TRUE(store->SetString("kept", "before"));
        ASSERT_TRUE(store->SetString("deleted", "before"));
    }
    // Triggers are part of the database schema, so they outlive this connection and act on the
    // store opened next. The two seed rows are written beforehand to give the batch something to
    // update and something to delete.
    RunSql(file, refuseKeySql);
    auto store = OpenOrFail(file);
    const Debug::ScopedSilence silence;

    EXPECT_FALSE(store->SetString("refused", "x"));
    // The triggers raise the text "refused", and LastError has to contain it.
    EXPECT_NE(store->LastError().find("refused"), std::string::npos) << store->LastError();
    EXPECT_FALSE(store->HasKey("refused"));

    // The refused key comes fourth of five. An insert, an update and a delete have already run by
    // then and each must be undone, while the write after it must not take effect either.
    KeyValueStore::Batch batch;
    batch.Set("new", "1");
    batch.Set("kept", "changed");
    batch.Delete("deleted");
    batch.Set("refused", "x");
    batch.Set("after", "1");
    EXPECT_FALSE(store->Write(batch));
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_FALSE(store->HasKey("after"));
    EXPECT_EQ(store->GetString("kept"), "before");
    EXPECT_EQ(store->GetString("deleted"), "before");

    // The store stays usable after a failed batch.
    ASSERT_TRUE(store->SetString("later", "1"));
    // Reads through a second connection while the first is still open, so the value has to be
    // committed and not merely visible inside a transaction left over from the failed batch.
    EXPECT_EQ(OpenOrFail(file)->GetString("later"), "1");
}

TEST(KeyValueStore, ReadTellsMissingFromFailed) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store->SetString("present", "text"));
    using Status = KeyValueStore::ReadResult::Status;
    const auto found = store->Read("present");
    EXPECT_EQ(found.status, Status::Found);
    EXPECT_EQ(found.value, "text");
    EXPECT_EQ(store->Read("absent").status, Status::Missing);
    // Another writer takes the table away: a read now fails, and says so, rather than answering "absent".
    RunSql(file, "ALTER TABLE kv RENAME TO kv_elsewhere;");
    const Debug::ScopedSilence silence;
    // The store was opened before the rename, so the failure belongs to the read itself and not to
    // opening the file.
    EXPECT_EQ(store->Read("present").status, Status::Failed);
}

TEST(KeyValueStore, CopyToNewKeyNeverOverwritesAndReadsStopAtTheLimit) {
    auto store = KeyValueStore::OpenInMemory();
    const std::string big(5000, 'x');
    ASSERT_TRUE(store->SetString("record", big));
    ASSERT_TRUE(store->SetString("taken", "earlier"));

    // The copy runs before the Set on the same key, so "record.aside" receives the old 5000
    // characters and "record" ends as "{}". A source key that does not exist is skipped without
    // failing the batch, and no target key is created.
    KeyValueStore::Batch copy;
    copy.CopyToNewKey("record", "record.aside");
    copy.CopyToNewKey("absent", "nothing");
    copy.Set("record", "{}");
    ASSERT_TRUE(store->Write(copy));
    EXPECT_EQ(store->GetString("record.aside"), big);
    EXPECT_EQ(store->GetString("record"), "{}");
    EXPECT_FALSE(store->HasKey("nothing"));

    // a copy onto a key that exists fails the whole batch
    KeyValueStore::Batch clash;
    // This write precedes the clash on purpose: "record" still being "{}" afterwards shows that
    // the batch was rolled back, not just stopped.
    clash.Set("record", "changed");
    clash.CopyToNewKey("record.aside", "taken");
    {
        const Debug::ScopedSilence silence;
        EXPECT_FALSE(store->Write(clash));
    }
    EXPECT_EQ(store->GetString("taken"), "earlier");
    EXPECT_EQ(store->GetString("record"), "{}");

    using Status = KeyValueStore::ReadResult::Status;
    // The limit is inclusive. With 5000 characters stored, a limit of 4999 gives TooLarge with the
    // real size and no text, while a limit of 5000 gives Found.
    const auto tooLarge = store->Read("record.aside", big.size() - 1);
    EXPECT_EQ(tooLarge.status, Status::TooLarge);
    EXPECT_EQ(tooLarge.size, big.size());
    EXPECT_TRUE(tooLarge.value.empty());
    EXPECT_EQ(store->Read("record.aside", big.size()).status, Status::Found);
}

// Another connection holding the write lock: a write waits for it a bounded time, then fails and says why.
TEST(KeyValueStore, WritesWaitForALockedFileThenFail) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store->SetString("key", "before"));
    store->SetBusyTimeout(std::chrono::milliseconds(3000));
    {
        test::HeldWriteLock lock(file);
        // The lock goes after 200 ms, well within the 3000 ms timeout, so the write has to wait
        // and then succeed.
        lock.ReleaseAfter(std::chrono::milliseconds(200));
        EXPECT_TRUE(store->SetString("key", "waited"));
    }
    store->SetBusyTimeout(std::chrono::milliseconds(100));
    // This lock is held until Release below, longer than the 100 ms timeout, so both the batch and
    // the single write run out of time.
    test::HeldWriteLock lock(file);
    const Debug::ScopedSilence silence;
    KeyValueStore::Batch batch;
    batch.Set("key", "refused");
    EXPECT_FALSE(store->Write(batch));
    EXPECT_FALSE(store->SetString("key", "refused"));
    EXPECT_NE(store->LastError().find("locked"), std::string::npos) << store->LastError();
    EXPECT_EQ(store->GetString("key"), "waited");  // readers are not blocked by the writer
    // Once the lock is gone the same store must write again, so a timeout may not leave it in a
    // failed state.
    lock.Release();
    EXPECT_TRUE(store->SetString("key", "after"));
}

TEST(KeyValueStore, CompletedWritesSurviveACrash) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    // The temporary store is destroyed at the end of this statement. No connection is open across
    // the fork, which SQLite does not allow.
    ASSERT_TRUE(OpenOrFail(file)->SetString("parent", "1"));

    // The child writes and dies without closing anything: no destructor, no checkpoint.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through its exit code alone, 0 if all its writes succeeded and 1
        // otherwise, because a gtest failure recorded in the forked copy would not reach the
        // parent.
        KeyValueStore::OpenResult opened = KeyValueStore::Open(file);
        bool ok = opened && opened.store->SetString("single", "2");
        KeyValueStore::Batch batch;
        batch.Set("batch_a", "3");
        batch.Set("batch_b", std::string(2048, 'b'));
        ok = ok && opened.store->Write(batch);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, hence WIFEXITED first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not write";
    // Closing the last connection cleanly would fold the log into the database and delete it. Its
    // presence shows that the reads below depend on recovery from the log.
    EXPECT_TRUE(fs::exists(dir / "save.db-wal")) << "the child's writes should still sit in the log";

    auto store = OpenOrFail(file);
    EXPECT_EQ(store->GetString("parent"), "1");
    EXPECT_EQ(store->GetString("single"), "2");
    EXPECT_EQ(store->GetString("batch_a"), "3");
    EXPECT_EQ(store->GetString("batch_b"), std::string(2048, 'b'));
}

// Damaged files of every kind: reported, and the file is left exactly as it was.
struct DamageCase {
    const char* name;
    // Builds one broken file at the given path; the test then compares the file with the bytes
    // left here.
    void (*make)(const fs::path& file);
};

void WriteGarbage(const fs::path& file) {
    std::string garbage;
    // A fixed pattern, so each run sees the same bytes: 11, 48, 85 and so on. An SQLite file
    // starts with the letter S, which is 83, so this cannot pass for one.
    for (int i = 0; i < 8192; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xff);
    WriteFile(file, garbage);
}

// Breaks a real store in the middle. 200 values of 500 bytes fill about 100,000 bytes, and the
// scope closes the store so that they are in the main file. Bytes 8192 to 12287, the third page at
// 4096 bytes a page, are then replaced. The header on the first page and the file length stay as
// they were, so a look at the header alone would not find the damage.
void OverwriteAPage(const fs::path& file) {
    {
        auto store = OpenOrFail(file);
        KeyValueStore::Batch batch;
        for (int i = 0; i < 200; ++i) batch.Set("key" + std::to_string(i), std::string(500, 'v'));
        ASSERT_TRUE(store->Write(batch));
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 4u * 4096u);
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(file, bytes);
}

// A healthy SQLite database whose kv table has no key column. It must count as damaged because of
// its layout, though no byte is corrupt.
void ForeignTable(const fs::path& file) { RunSql(file, "CREATE TABLE kv(id INTEGER PRIMARY KEY, payload BLOB);"); }

const DamageCase damageCases[] = {
    {"not a database", WriteGarbage},
    {"a page overwritten", OverwriteAPage},
    {"another table layout", ForeignTable},
};

TEST(KeyValueStore, DamagedFileIsReportedAndLeftUntouched) {
    for (const DamageCase& damage : damageCases) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        const fs::path file = dir / "save.db";
        damage.make(file);
        const std::string before = ReadFile(file);

        const KeyValueStore::OpenResult opened = KeyValueStore::Open(file);
        EXPECT_EQ(opened.status, KeyValueStore::OpenStatus::Damaged);
        EXPECT_FALSE(opened.store);
        EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_FALSE(fs::exists(dir / "save.db-wal"));
        // Exactly one entry in the folder: no copy set aside, no journal and no log left behind by
        // the attempt.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    }
}

TEST(KeyValueStore, FreshStartKeepsEachDamagedFileAside) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    const Debug::ScopedSilence silence;
    std::vector<fs::path> copies;
    // The store opened in one round is destroyed at the end of that round, so the next round
    // overwrites a closed file.
    for (int round = 0; round < 2; ++round) {
        WriteGarbage(file);
        const std::string before = ReadFile(file);
        KeyValueStore::OpenResult opened = KeyValueStore::Open(file, KeyValueStore::IfDamaged::MoveAsideAndStartFresh);
        ASSERT_TRUE(opened) << opened.error;
        ASSERT_FALSE(opened.damagedCopy.empty());
        EXPECT_EQ(opened.damagedCopy.parent_path(), dir.Path());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(opened.damagedCopy.filename().string().rfind("save.db.damaged-", 0), 0u) << opened.damagedCopy;
        EXPECT_EQ(ReadFile(opened.damagedCopy), before);
        EXPECT_FALSE(opened.store->HasKey("anything"));
        EXPECT_TRUE(opened.store->SetString("fresh", "1"));
        copies.push_back(opened.damagedCopy);
    }
    // Two fresh starts within the same second keep both copies.
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_TRUE(fs::exists(copies[0]));
    EXPECT_TRUE(fs::exists(copies[1]));
}

TEST(KeyValueStore, UnreachableFileCannotOpenAndNothingIsMoved) {
    TempDir dir;
    // The parent folder does not exist. That is reported as CannotOpen and not as Damaged, so
    // asking for a fresh start moves nothing, and Open does not create the folder.
    const fs::path file = dir / "missing folder" / "save.db";
    const KeyValueStore::OpenResult opened =
        KeyValueStore::Open(file, KeyValueStore::IfDamaged::MoveAsideAndStartFresh);
    EXPECT_EQ(opened.status, KeyValueStore::OpenStatus::CannotOpen);
    EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
    EXPECT_TRUE(opened.damagedCopy.empty());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(KeyValueStore, DefaultStoreLivesInTheSaveFolder) {
    TempDir dir;
    SaveFolder::SetSaveDir(dir / "saves");
    const fs::path file = KeyValueStore::DefaultFile();
    EXPECT_EQ(file, dir / "saves" / "save.db");
    // Ownership passes to the default slot; setting nullptr below empties it again, and the value
    // is then read through a newly opened store.
    KeyValueStore::SetDefault(OpenOrFail(file));
    ASSERT_TRUE(KeyValueStore::HasDefault());
    ASSERT_TRUE(KeyValueStore::Default().SetString("k", "v"));
    KeyValueStore::SetDefault(nullptr);
    EXPECT_FALSE(KeyValueStore::HasDefault());
    EXPECT_EQ(OpenOrFail(file)->GetString("k"), "v");
    // The save folder setting outlives the test while the temporary folder does not, so it is
    // cleared.
    SaveFolder::SetSaveDir({});
}

// Answering from a stand-in would make the game believe it saved.
TEST(KeyValueStoreDeathTest, DefaultStoreUsedBeforeItIsOpenedStops) {
    // In this style gtest runs the test again in a new process up to the death statement, so the
    // line that clears the default store takes effect there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    KeyValueStore::SetDefault(nullptr);
    EXPECT_DEATH((void)KeyValueStore::Default(), "used before it was opened");
}

}  // namespace
}  // namespace engine
