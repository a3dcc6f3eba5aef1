#include "StartupTestSupport.h"
#include "core/Data.h"
#include "core/GamePatch.h"
#include "engine/core/Debug.h"
#include "tests/engine/platform/HeldWriteLock_local.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> recordKeys = {
    "Data+User", "Data+Setting", "Data+Talent", "Data+Shop",     "Data+DailyReward",  "Data+DailyGift",
    "Data+Hero", "Data+Equip",   "Data+Battle", "Data+Tutorial", "Data+Monetization", "Data+Tracking"};

class GameDataTest : public StartupTest {};

// First start: every record is written with its defaults during Init, as compact JSON in declaration order.
TEST_F(GameDataTest, FirstStartWritesAllTwelveRecordsWithDefaults) {
    GameData::Init();
    ASSERT_TRUE(GameData::isInitialized);
    for (const std::string& key : recordKeys) EXPECT_TRUE(Store().HasKey(key)) << key;
    EXPECT_EQ(Store().GetString("Data+Setting"), R"({"language":0,"sound":true,"music":true})");
    EXPECT_EQ(Store().GetString("Data+User"),
              R"({"exp":0,"gem":0,"coin":0,"level":0,"energy":0,"silverKey":0,"goldenKey":0,"energyRemain":0,)"
              R"("gemIn":0,"gemOut":0,"coinIn":0,"coinOut":0,"engagement":0,"userStatus":-1,"isVoted":false,)"
              R"("adRemoved":false,"isPassTutorial":false,"firstSession":true,"lastOpen":""})");
    EXPECT_EQ(Store().GetString("Data+Battle"),
              R"({"userXp":0,"battleXp":0,"coin":0,"heroHp":0,"heroMaxHp":0,"heroLevel":0,"selectRoom":0,)"
              R"("selectChapter":1,"listItem":[],"listMaterial":[],"listAbility":[],"listAbilityNPC":[],)"
              R"("rewardClaim":0,"highestRoom":0,"highestChapter":0,"devilHpCost":0})");
    EXPECT_EQ(GameData::KeyOf(typeid(Data::Monetization)), "Data+Monetization");
}

// What Load and Save give before Init and for a class that is not one of the twelve records.
TEST_F(GameDataTest, LoadAndSaveOutsideTheRegistry) {
    struct NotARecord : DataSave {};
    EXPECT_EQ(GameData::Load<Data::User>(), nullptr);
    EXPECT_FALSE(GameData::Save<Data::User>());
    EXPECT_FALSE(GameData::SaveAllDataToLocalDevice());
    GameData::Init();
    EXPECT_EQ(GameData::Load<NotARecord>(), nullptr);
    EXPECT_FALSE(GameData::Save<NotARecord>());
    ASSERT_NE(GameData::Load<Data::User>(), nullptr);
    EXPECT_EQ(GameData::Load<Data::User>(), GameData::Load<Data::User>());  // one live instance
}

// Reading is tolerant: unknown members are ignored and missing members keep their defaults.
TEST_F(GameDataTest, StoredRecordsReadTolerantly) {
    ASSERT_TRUE(Store().SetString("Data+Setting", R"({"language":3,"sound":false,"volume":7})"));
    ASSERT_TRUE(
        Store().SetString("Data+Equip", R"({"listItem":[{"id":1001,"level":4,"slot":2,"shine":1},{"id":1002}]})"));
    ASSERT_TRUE(Store().SetString("Data+User", R"({"coin":250,"lastOpen":null,"userStatus":1})"));
    GameData::Init();
    const Data::Setting& setting = *GameData::Load<Data::Setting>();
    EXPECT_EQ(setting.language, 3);
    EXPECT_FALSE(setting.sound);
    EXPECT_TRUE(setting.music);
    const Data::Equip& equip = *GameData::Load<Data::Equip>();
    ASSERT_EQ(equip.listItem.size(), 2u);
    EXPECT_EQ(equip.listItem[0].slot, 2);
    EXPECT_EQ(equip.listItem[1].level, 0);
    EXPECT_EQ(equip.listItem[1].slot, -1);
    EXPECT_TRUE(equip.listMaterial.empty());
    const Data::User& user = *GameData::Load<Data::User>();
    EXPECT_EQ(user.coin, 250);
    EXPECT_EQ(user.lastOpen, "");
    EXPECT_TRUE(user.firstSession);
    // Records read from the store are not rewritten by Init.
    EXPECT_EQ(Store().GetString("Data+Setting"), R"({"language":3,"sound":false,"volume":7})");
}

// A stored text that does not read as its record: kept aside, the record starts from defaults (written at once),
// and the other records load. A second damage later never overwrites the first copy.
TEST_F(GameDataTest, DamagedRecordIsKeptAsideAndStartsFromDefaults) {
    const std::vector<std::string> damagedTexts = {"{\"coin\":",
                                                   R"(["a list"])",
                                                   R"({"coin":"5"})",
                                                   R"({"coin":1.5})",
                                                   R"({"coin":3000000000})",
                                                   R"({"isVoted":1})",
                                                   R"({"lastOpen":5})",
                                                   ""};
    for (const std::string& text : damagedTexts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Store().DeleteAll());
        ASSERT_TRUE(Store().SetString("Data+User", text));
        ASSERT_TRUE(Store().SetString("Data+Talent", R"({"listData":[{"id":3,"level":2}]})"));
        {
            engine::Debug::ScopedSilence silence;
            GameData::Init();
        }
        EXPECT_EQ(Store().GetString("Data+User.damaged"), text);
        EXPECT_EQ(GameData::Load<Data::User>()->userStatus, -1);
        EXPECT_EQ(Store().GetString("Data+User"), RecordJson::Write(Data::User{}));
        EXPECT_EQ(GameData::Load<Data::Talent>()->Getlevel(3), 2);
    }

    const std::vector<std::string> damagedEntries = {R"({"listData":[{"id":"x"}]})", R"({"listData":{"id":1}})",
                                                     R"({"listData":[7]})"};
    for (const std::string& text : damagedEntries) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Store().SetString("Data+Talent", text));
        engine::Debug::ScopedSilence silence;
        GameData::Init();
        EXPECT_TRUE(GameData::Load<Data::Talent>()->listData.empty());
    }
    EXPECT_EQ(Store().GetString("Data+Talent.damaged"), damagedEntries[0]);
    EXPECT_EQ(Store().GetString("Data+Talent.damaged.2"), damagedEntries[1]);
    EXPECT_EQ(Store().GetString("Data+Talent.damaged.3"), damagedEntries[2]);
}

// A stored record too large to be a real save is damaged: kept aside whole (copied inside the store), defaults used.
TEST_F(GameDataTest, OversizedRecordIsKeptAsideWithoutBeingParsed) {
    std::string huge = R"({"listItem":[],"padding":")";
    huge.append(GameData::maxRecordBytes, 'x');
    huge += "\"}";
    ASSERT_TRUE(Store().SetString("Data+Equip", huge));
    ASSERT_TRUE(Store().SetString("Data+User", R"({"coin":77})"));
    {
        engine::Debug::ScopedSilence silence;
        GameData::Init();
    }
    ASSERT_TRUE(GameData::isInitialized);
    const auto aside = Store().Read("Data+Equip.damaged");
    ASSERT_EQ(aside.status, engine::KeyValueStore::ReadResult::Status::Found);
    EXPECT_EQ(aside.value.size(), huge.size());
    EXPECT_TRUE(aside.value == huge);
    EXPECT_EQ(Store().GetString("Data+Equip"), RecordJson::Write(Data::Equip{}));
    EXPECT_EQ(GameData::Load<Data::User>()->coin, 77);
}

// A save file in a temporary folder, the game's store, with a second connection that can hold its write lock.
class GameDataFileTest : public GameDataTest {
protected:
    GameDataFileTest() {
        auto opened = engine::KeyValueStore::Open(file);
        EXPECT_TRUE(opened) << opened.error;
        opened.store->SetBusyTimeout(std::chrono::milliseconds(100));
        engine::KeyValueStore::SetDefault(std::move(opened.store));
        // every insert and update of the table is logged, to see what a save-all wrote
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db,
                         "CREATE TABLE writes(key TEXT);"
                         "CREATE TRIGGER log_insert AFTER INSERT ON kv BEGIN INSERT INTO writes VALUES(NEW.key); END;"
                         "CREATE TRIGGER log_update AFTER UPDATE ON kv BEGIN INSERT INTO writes VALUES(NEW.key); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    ~GameDataFileTest() override { engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory()); }

    // The keys written since the last call, in order.
    std::vector<std::string> TakeWrites() {
        std::vector<std::string> keys;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM writes ORDER BY rowid", -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        EXPECT_EQ(sqlite3_exec(db, "DELETE FROM writes", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return keys;
    }

    engine::test::TempDir dir;
    const fs::path file = dir / "save.db";
};

// A stored member of the wrong kind: the one log line names the save file, the record and the member path.
TEST_F(GameDataFileTest, WrongTypedMemberIsReportedWithFileRecordAndMember) {
    const struct {
        const char* key;
        const char* text;
        const char* member;
    } cases[] = {
        {"Data+User", R"({"coin":"5"})", "member 'coin' is not a 32-bit whole number"},
        {"Data+Talent", R"({"listData":[{"id":3},{"id":"x"}]})",
         "member 'listData[1].id' is not a 32-bit whole number"},
        {"Data+Setting", R"({"sound":1})", "member 'sound' is not true or false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Store().DeleteAll());
        ASSERT_TRUE(Store().SetString(c.key, c.text));
        std::vector<std::string> lines;
        engine::Debug::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        GameData::Init();
        engine::Debug::SetSink({});
        ASSERT_EQ(lines.size(), 1u);
        for (const std::string& part : {file.string(), "\"" + std::string(c.key) + "\"", std::string(c.member)}) {
            EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
        }
    }
}

// Start-up while another program holds the write lock: a damaged record's text must not be lost. Init waits its
// bounded time, then stops with the save file named, and nothing is written over the damaged text; once the lock
// is gone, the next start keeps the text aside as usual. A lock let go within the wait is simply waited for.
TEST_F(GameDataFileTest, LockedStoreAtStartUpStopsAndOverwritesNothing) {
    ASSERT_TRUE(Store().SetString("Data+User", "{\"coin\":"));
    {
        engine::test::HeldWriteLock lock(file);
        const engine::Debug::ScopedSilence quiet;
        try {
            GameData::Init();
            ADD_FAILURE() << "Init wrote through a held lock";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(GameData::isInitialized);
        EXPECT_EQ(GameData::Load<Data::User>(), nullptr);
        EXPECT_FALSE(GameData::SaveAllDataToLocalDevice());
        EXPECT_FALSE(GameData::Save<Data::User>());
    }
    EXPECT_EQ(Store().GetString("Data+User"), "{\"coin\":");
    EXPECT_FALSE(Store().HasKey("Data+User.damaged"));
    EXPECT_FALSE(Store().HasKey("Data+Setting"));

    Store().SetBusyTimeout(std::chrono::milliseconds(3000));
    engine::test::HeldWriteLock brief(file);
    brief.ReleaseAfter(std::chrono::milliseconds(200));
    {
        const engine::Debug::ScopedSilence quiet;
        GameData::Init();
    }
    EXPECT_TRUE(GameData::isInitialized);
    EXPECT_EQ(Store().GetString("Data+User.damaged"), "{\"coin\":");
    EXPECT_EQ(Store().GetString("Data+User"), RecordJson::Write(Data::User{}));
}

// The save-all writes what changed since the store last held each record; a failed one leaves its changes pending,
// so the next save-all writes them even when nothing changed in between.
TEST_F(GameDataFileTest, SaveAllWritesChangedRecordsAndRetriesWhatFailed) {
    GameData::Init();
    EXPECT_EQ(TakeWrites().size(), recordKeys.size());  // the first start's defaults
    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    EXPECT_TRUE(TakeWrites().empty());

    GameData::Load<Data::User>()->coin = 10;
    GameData::Load<Data::Tracking>()->AddRecord(1, 2);
    GameData::Load<Data::Setting>()->music = false;
    GameData::Load<Data::Setting>()->music = true;  // back as stored: nothing to write
    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    EXPECT_EQ(TakeWrites(), (std::vector<std::string>{"Data+User", "Data+Tracking"}));

    // a change deep in a list is a change
    GameData::Load<Data::Tracking>()->AddRecord(1, 2);
    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    EXPECT_EQ(TakeWrites(), (std::vector<std::string>{"Data+Tracking"}));

    GameData::Load<Data::Talent>()->Upgrade(4);
    GameData::Load<Data::User>()->coin = 20;
    {
        engine::test::HeldWriteLock lock(file);
        const engine::Debug::ScopedSilence quiet;
        EXPECT_FALSE(GameData::SaveAllDataToLocalDevice());
        EXPECT_NE(GameData::LastSaveError().find(file.string()), std::string::npos) << GameData::LastSaveError();
        EXPECT_FALSE(GameData::Save<Data::User>());
    }
    EXPECT_TRUE(TakeWrites().empty());
    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    EXPECT_TRUE(GameData::LastSaveError().empty());
    EXPECT_EQ(TakeWrites(), (std::vector<std::string>{"Data+User", "Data+Talent"}));

    // Save<T> writes its record when asked, and the save-all then finds it stored
    GameData::Load<Data::Hero>()->AddHero(1);
    ASSERT_TRUE(GameData::Save<Data::Hero>());
    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    EXPECT_EQ(TakeWrites(), (std::vector<std::string>{"Data+Hero"}));
    GameData::Init();
    EXPECT_EQ(GameData::Load<Data::User>()->coin, 20);
    EXPECT_EQ(GameData::Load<Data::Talent>()->Getlevel(4), 1);
    EXPECT_EQ(GameData::Load<Data::Tracking>()->GetRecord(1, 2).count, 2);
}

// Every field survives a save-all and a fresh Init; Save<T> writes that record only.
TEST_F(GameDataTest, SaveAllAndSaveOneRoundTrip) {
    GameData::Init();
    auto& user = *GameData::Load<Data::User>();
    user.coin = 1200;
    user.gemOut = -30;
    user.userStatus = 1;
    user.isPassTutorial = true;
    user.lastOpen = "03/09/2025 21:04:05";
    auto& battle = *GameData::Load<Data::Battle>();
    battle.selectRoom = 6;
    battle.listAbility = {101, 205};
    auto& tracking = *GameData::Load<Data::Tracking>();
    tracking.AddRecord(2, 10);
    tracking.equipFullSlot = true;
    GameData::Load<Data::Equip>()->listItem.push_back({1004, 3, -1});
    const std::string userText = RecordJson::Write(user);
    const std::string trackingText = RecordJson::Write(tracking);

    ASSERT_TRUE(GameData::Save<Data::Battle>());
    EXPECT_EQ(Store().GetString("Data+Battle"), RecordJson::Write(battle));
    EXPECT_NE(Store().GetString("Data+User"), userText);  // not yet

    ASSERT_TRUE(GameData::SaveAllDataToLocalDevice());
    GameData::Init();
    EXPECT_EQ(RecordJson::Write(*GameData::Load<Data::User>()), userText);
    EXPECT_EQ(RecordJson::Write(*GameData::Load<Data::Tracking>()), trackingText);
    EXPECT_EQ(GameData::Load<Data::Equip>()->listItem.at(0).id, 1004);
    EXPECT_EQ(GameData::Load<Data::Battle>()->listAbility, (std::vector<int>{101, 205}));
    EXPECT_EQ(Store().GetString("Data+Tracking"), trackingText);
}

// A payment and what it bought go into the store together; the handle of an item is not stored.
TEST_F(GameDataTest, SaveTogetherWritesTheNamedRecordsOnly) {
    GameData::Init();
    GameData::Load<Data::User>()->coin = 70;
    GameData::Load<Data::Equip>()->listItem.push_back({4, 2, -1, 17});
    GameData::Load<Data::Battle>()->coin = 9;
    ASSERT_TRUE((GameData::SaveTogether<Data::User, Data::Equip>()));
    EXPECT_EQ(Store().GetString("Data+User"), RecordJson::Write(*GameData::Load<Data::User>()));
    EXPECT_EQ(Store().GetString("Data+Equip"), R"({"listItem":[{"id":4,"level":2,"slot":-1}],"listMaterial":[]})");
    EXPECT_NE(Store().GetString("Data+Battle"), RecordJson::Write(*GameData::Load<Data::Battle>()));
}

TEST_F(GameDataTest, RecordOperations) {
    Data::Talent talent;
    talent.Upgrade(4);
    talent.Upgrade(4);
    talent.Upgrade(9);
    EXPECT_EQ(talent.Getlevel(4), 2);
    EXPECT_EQ(talent.Getlevel(9), 1);
    EXPECT_EQ(talent.Getlevel(1), 0);

    Data::Hero hero;
    EXPECT_EQ(hero.GetHero(), nullptr);
    EXPECT_TRUE(hero.SetDefaultHero(3));
    EXPECT_FALSE(hero.SetDefaultHero(5));
    EXPECT_EQ(hero.id, 3);
    hero.AddHero(3);
    hero.AddHero(7);
    ASSERT_EQ(hero.listData.size(), 2u);
    EXPECT_EQ(hero.GetHero()->id, 3);
    EXPECT_EQ(hero.Getlevel(7), 1);
    EXPECT_EQ(hero.Getlevel(5), 0);
    EXPECT_EQ(hero.GetHero(5), nullptr);

    // Material stacks: added to, taken from, removed at 0 or below; a take from an absent stack is appended as is.
    struct MaterialCase {
        std::vector<Data::MaterialBase> before;
        Data::MaterialBase change;
        std::vector<std::pair<int, int>> after;
    };
    const std::vector<MaterialCase> materials = {
        {{{1, 3}}, {1, -3}, {}},
        {{{1, 3}}, {1, -5}, {}},
        {{}, {2, -3}, {{2, -3}}},
        {{{1, 3}}, {1, 4}, {{1, 7}}},
        {{{1, 3}}, {2, 1}, {{1, 3}, {2, 1}}},
    };
    for (const MaterialCase& c : materials) {
        Data::Equip equip;
        equip.listMaterial = c.before;
        equip.SetMaterial(c.change);
        std::vector<std::pair<int, int>> after;
        for (const auto& m : equip.listMaterial) after.emplace_back(m.id, m.count);
        EXPECT_EQ(after, c.after);
        if (!c.after.empty()) {
            EXPECT_EQ(equip.GetMaterialCount(c.after.back().first), c.after.back().second);
        }
    }

    Data::Battle battle;
    battle.selectChapter = 4;
    battle.rewardClaim = 2;
    battle.highestRoom = 17;
    battle.highestChapter = 3;
    battle.selectRoom = 12;
    battle.coin = 340;
    battle.heroMaxHp = 900;
    battle.listItem = {1};
    battle.listAbilityNPC = {2};
    battle.Reset();
    Data::Battle expected;
    expected.selectChapter = 4;
    expected.rewardClaim = 2;
    expected.highestRoom = 17;
    expected.highestChapter = 3;
    EXPECT_EQ(RecordJson::Write(battle), RecordJson::Write(expected));

    Data::Tracking tracking;
    tracking.AddRecord(1, 10);
    tracking.AddRecord(1, 10);
    EXPECT_EQ(tracking.GetRecord(1, 10).count, 2);
    EXPECT_EQ(tracking.GetRecord(1, 11).count, 0);
    EXPECT_EQ(tracking.listPlayRecord.size(), 2u);

    Data::Monetization monetization;
    monetization.dailyPackSupply = true;
    monetization.ResetDailyPack();
    EXPECT_FALSE(monetization.dailyPackSupply);

    Data::User user;
    EXPECT_FALSE(user.IsFirstOpen());
    user.userStatus = 0;
    EXPECT_TRUE(user.IsFirstOpen());
}

// A record written with Save<T> is in the store file when the call returns: a process killed right after it loses
// nothing. (The change kept only in memory is lost, as it should be.)
TEST_F(GameDataTest, SavedRecordSurvivesAKilledProcess) {
    char pattern[] = "/tmp/stillshot-gamedata-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "save.db";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = engine::KeyValueStore::Open(file);
        if (!opened) ::_exit(1);
        engine::KeyValueStore::SetDefault(std::move(opened.store));
        GameData::Init();
        GameData::Load<Data::Talent>()->Upgrade(9);  // paid for: written at once
        GameData::Save<Data::Talent>();
        GameData::Load<Data::User>()->coin = 999;  // waits for a save-all that never comes
        ::raise(SIGKILL);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get as far as the kill";

    {
        auto reopened = engine::KeyValueStore::Open(file);
        ASSERT_TRUE(reopened) << reopened.error;
        engine::KeyValueStore::SetDefault(std::move(reopened.store));
    }
    GameData::Init();
    EXPECT_EQ(GameData::Load<Data::Talent>()->Getlevel(9), 1);
    EXPECT_EQ(GameData::Load<Data::User>()->coin, 0);
    engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
    fs::remove_all(dir);
}

// A store that answers a read with an error is not an empty store: start-up stops and writes nothing.
TEST_F(GameDataTest, UnreadableStoreStopsInsteadOfWritingDefaults) {
    char pattern[] = "/tmp/stillshot-gamedata-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path file = dir / "save.db";
    auto opened = engine::KeyValueStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.store->SetString("Data+User", "{\"coin\":5}"));
    engine::KeyValueStore::SetDefault(std::move(opened.store));
    {
        // Another connection moves the table away, so every read of this one fails.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE kv RENAME TO kv_elsewhere;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const engine::Debug::ScopedSilence quiet;
    EXPECT_THROW(GameData::Init(), std::runtime_error);
    EXPECT_FALSE(GameData::isInitialized);
    engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv_elsewhere WHERE key='Data+User'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "{\"coin\":5}");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    fs::remove_all(dir);
}

// The tutorial migration for saves made before the marker existed.
TEST_F(GameDataTest, FixTutorialForOldUserCases) {
    struct Case {
        const char* name;
        int userStatus;
        bool markerBefore;
        bool equipBefore, talentBefore;
        bool equipAfter, talentAfter;
        bool markerAfter;
    };
    const std::vector<Case> cases = {
        {"fresh install", -1, false, false, false, false, false, true},
        {"fresh install, marker already there", -1, true, false, false, false, false, true},
        {"profile from before the marker", 1, false, false, false, true, true, false},
        {"first session from before the marker", 0, false, true, false, true, true, false},
        {"marker and both pages open", 1, true, true, true, true, true, false},
        {"marker, talent page still locked", 1, true, true, false, true, false, true},
        {"marker, nothing open", 1, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Store().DeleteAll());
        GameData::Init();
        GameData::Load<Data::User>()->userStatus = c.userStatus;
        auto& tutorial = *GameData::Load<Data::Tutorial>();
        tutorial.unlockEquip = c.equipBefore;
        tutorial.unlockTalent = c.talentBefore;
        if (c.markerBefore) {
            ASSERT_TRUE(Store().SetString("fix_tutorial_1.0.4", ""));
        }
        const std::string storedTutorial = Store().GetString("Data+Tutorial");

        GamePatch::FixTutorialForOldUser();
        EXPECT_EQ(tutorial.unlockEquip, c.equipAfter);
        EXPECT_EQ(tutorial.unlockTalent, c.talentAfter);
        EXPECT_EQ(Store().HasKey("fix_tutorial_1.0.4"), c.markerAfter);
        if (c.markerAfter) {
            EXPECT_EQ(Store().GetString("fix_tutorial_1.0.4", "absent"), "");
        }
        // The flags reach the store only with the next save-all.
        EXPECT_EQ(Store().GetString("Data+Tutorial"), storedTutorial);
    }
}

}  // namespace
