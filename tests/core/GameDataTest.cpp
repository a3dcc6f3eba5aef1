#include "StartupTestSupport.h"
#include "core/Data.h"
#include "core/GamePatch.h"
#include "engine/core/Debug.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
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
              R"("rewardClaim":0,"highestRoom":0,"highestChapter":0})");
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
