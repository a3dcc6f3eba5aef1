/*
 * Checks GameMaster's static functions, which turn save records, config tables, cameras and map
 * files into values for the game, largely against tables of hand-computed cases around the points
 * where they clamp, round or refuse. The fixture gives a test its own data folder and cleared
 * static state but leaves the tables unread, so a test writes the CSV it needs and then calls
 * LoadTables. Records are changed in place, and GameHooks callbacks stand in for the room reader,
 * daily gift, tutorial and home page.
 */
#include "core/GameMaster.h"

#include "ConfigTestSupport.h"
#include "StartupTestSupport.h"
#include "core/AbilityClassRegistry.h"
#include "core/ConfigAbility.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/GameResource.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::TempDataDir;

// A fresh save (in memory) and the fixture tables, with the coin table and the milestone table a test writes.
class GameMasterTest : public StartupTest {
protected:
    // Hooks and config are static, so leftovers of an earlier test are dropped first. The tables
    // are copied but not read here, which lets a test replace one before it calls LoadTables.
    GameMasterTest() {
        GameHooks::Clear();
        GameConfig::Clear();
        data.CopyFixtures();
        GameData::Init();
    }
    // By now the test body's locals are gone, so hooks that captured them by reference must be
    // dropped before anything can call them. The ability registry is static too and would keep a
    // test's factories.
    ~GameMasterTest() override {
        GameHooks::Clear();
        GameConfig::Clear();
        AbilityClassRegistry::Clear();
    }

    void LoadTables() { GameConfig::Init(); }
    static Data::User& User() { return *GameData::Load<Data::User>(); }
    static Data::Talent& Talent() { return *GameData::Load<Data::Talent>(); }
    static Data::Battle& Battle() { return *GameData::Load<Data::Battle>(); }
    static Data::Tutorial& Tutorial() { return *GameData::Load<Data::Tutorial>(); }
    // Adds upgrades to talent 9 without resetting it, so calls within a test add up: 1, then 1,
    // then 3 leaves level 5.
    static void SetCoinTalent(int level) {
        for (int i = 0; i < level; ++i) Talent().Upgrade(9);
    }

    TempDataDir data;
};

// reference UI

TEST(GameMasterReference, ViewportPointsOnTheReferenceUi) {
    struct Case {
        float width, height;
        engine::Vector2 viewport;
        engine::Vector2 expected;
    };
    // The reference area is at least 720 by 1280 and grows along one side to match the aspect.
    // 1080/2340 is about 0.4615, below 0.5625, so the height becomes 720 / 0.4615 = 1560;
    // 1536/2048 is 0.75, so the width becomes 1280 x 0.75 = 960. The viewport point scales that
    // size: 0.25 x 960 = 240.
    const Case cases[] = {
        {720, 1280, {0.5f, 0.5f}, {360, 640}},
        {720, 1280, {1, 1}, {720, 1280}},
        {1080, 2340, {0.5f, 0.5f}, {360, 780}},  // narrower than 9:16: 720 wide, 1560 high
        {1080, 2340, {1, 1}, {720, 1560}},
        {1536, 2048, {1, 1}, {960, 1280}},  // wider than 9:16: 960 wide, 1280 high
        {1536, 2048, {0.25f, 0}, {240, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector2 point = GameMaster::ViewportToReference(c.viewport, c.width / c.height);
        EXPECT_NEAR(point.x, c.expected.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(point.y, c.expected.y, 1e-3f) << c.width << "x" << c.height;
    }
}

TEST_F(GameMasterTest, WorldPointsThroughTheMainCamera) {
    // a top-down camera 10 above the origin, looking down with +z up the screen
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    // Both cameras get their tag and component before the GameMaster object exists, because its
    // camera handles are checked right after it is added, with no frame run in between.
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetEulerAngles({90, 0, 0});
    cameraObject.transform().SetPosition({0, 10, 0});
    cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& uiObject = scene.CreateGameObject("UI Camera");
    uiObject.SetTag("NGUICamera");
    uiObject.AddComponent<engine::Camera>().orthographic = true;
    scene.CreateGameObject("GameMaster").AddComponent<GameMaster>();
    ASSERT_EQ(GameMaster::mainCamera.Get(), cameraObject.GetComponent<engine::Camera>());
    ASSERT_EQ(GameMaster::nguiCamera.Get(), uiObject.GetComponent<engine::Camera>());

    struct Case {
        int width, height;
        engine::Vector2 centre;
    };
    for (const Case& c : {Case{720, 1280, {360, 640}}, Case{1080, 2340, {360, 780}}, Case{1536, 2048, {480, 640}}}) {
        scene.GetSystem<engine::RenderSystem>().SetScreenSize(c.width, c.height);
        const engine::Vector2 centre = GameMaster::WorldToScreenPoint({0, 0, 0});
        EXPECT_NEAR(centre.x, c.centre.x, 1e-2f) << c.width << "x" << c.height;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-2f) << c.width << "x" << c.height;
        // +x to the right and +z up the screen
        const engine::Vector2 offset = GameMaster::WorldToScreenPoint({1, 0, 1});
        EXPECT_GT(offset.x, centre.x);
        EXPECT_GT(offset.y, centre.y);
    }

    scene.DestroyImmediate(cameraObject);
    EXPECT_EQ(GameMaster::WorldToScreenPoint({0, 0, 0}), engine::Vector2(0.0f));
}

// room maps

TEST_F(GameMasterTest, RoomMapFileNamesPerRoomType) {
    struct Case {
        RoomType type;
        const char* path;
    };
    // Empty and Event share the letter E, so for the same numbers they name the same file.
    const Case cases[] = {
        {RoomType::Intro, "DataMap/Chapter3/Room_I_5_2"},  {RoomType::Empty, "DataMap/Chapter3/Room_E_5_2"},
        {RoomType::Normal, "DataMap/Chapter3/Room_N_5_2"}, {RoomType::MiniBoss, "DataMap/Chapter3/Room_M_5_2"},
        {RoomType::Boss, "DataMap/Chapter3/Room_B_5_2"},   {RoomType::Event, "DataMap/Chapter3/Room_E_5_2"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameMaster::GetRoomDataPath(3, 5, 2, c.type), c.path);
    EXPECT_EQ(GameMaster::GetRoomDataPath(12, 17, 10, RoomType::Boss), "DataMap/Chapter12/Room_B_17_10");
    EXPECT_EQ(GameMaster::GetRoomModelName(4, 27), "Chapter4Room11x27");
}

TEST_F(GameMasterTest, RoomModelFromTheRoomList) {
    data.Write("Templates/RoomPrefab/Chapter4Room11x27", R"({"name": "Chapter4Room11x27"})");
    // Write stores its text with a .txt ending, so the file gets its .json name here, before
    // GameResource::Init, after which the model must be found at once.
    std::filesystem::rename(data.Path() / "Templates/RoomPrefab/Chapter4Room11x27.txt",
                            data.Path() / "Templates/RoomPrefab/Chapter4Room11x27.json");
    GameResource::Init();
    const engine::GameObject* model = GameMaster::GetRoomModel(4, 27);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Chapter4Room11x27");
    EXPECT_EQ(GameMaster::GetRoomModel(4, 21), nullptr);
    GameResource::Clear();
    engine::Templates::Clear();
}

TEST_F(GameMasterTest, RoomMapReachesTheRegisteredReaderOrYieldsNoMap) {
    data.Write("DataMap/Chapter3/Room_M_5_2", R"({"height":27,"countdown":0,"listWaveData":[]})");
    data.Write("DataMap/Chapter3/Room_E_6_1", R"({"height":)");
    data.Write("DataMap/Chapter3/Room_N_7_1", R"([1, 2])");
    std::vector<int> heights;
    // This reader returns an empty pointer even for a good map, so the result alone cannot tell
    // success from failure. The recorded heights show whether it was reached: one entry after the
    // good map, and still one after the three bad ones.
    GameHooks::readRoomData = [&heights](const engine::JsonReader& map) {
        heights.push_back(map.Member("height").Int());
        return std::shared_ptr<RoomData>();
    };

    EXPECT_EQ(GameMaster::GetRoomData(3, 5, 2, RoomType::MiniBoss), nullptr);
    EXPECT_EQ(heights, std::vector<int>{27});

    // missing, broken and non-object maps yield no map and never reach the reader
    engine::Debug::ScopedSilence silence;
    EXPECT_EQ(GameMaster::GetRoomData(3, 9, 9, RoomType::Normal), nullptr);
    EXPECT_EQ(GameMaster::GetRoomData(3, 6, 1, RoomType::Event), nullptr);
    EXPECT_EQ(GameMaster::GetRoomData(3, 7, 1, RoomType::Normal), nullptr);
    EXPECT_EQ(heights.size(), 1u);

    // a reader that meets a member of the wrong kind yields no map either, with one line naming file and member
    data.Write("DataMap/Chapter3/Room_B_8_1", R"({"height":"tall"})");
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it is taken off again below before that vector goes
    // out of scope.
    engine::Debug::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(GameMaster::GetRoomData(3, 8, 1, RoomType::Boss), nullptr);
    engine::Debug::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DataMap/Chapter3/Room_B_8_1: height: is a text, not a whole number"), std::string::npos)
        << lines[0];
}

// abilities

struct CountingAbility : Config::AbilityBase {};

TEST_F(GameMasterTest, AbilityFromItsRowByClassName) {
    LoadTables();
    // The key must equal the class name in row 5, as that text is what picks the factory.
    AbilityClassRegistry::Register("AtkBoostMajor", [] { return std::make_unique<CountingAbility>(); });
    const auto ability = GameMaster::CreateInstanceAbilityClass(5);
    ASSERT_NE(ability, nullptr);
    EXPECT_NE(dynamic_cast<CountingAbility*>(ability.get()), nullptr);
    EXPECT_EQ(ability->id, 5);
    EXPECT_EQ(ability->stack, 3);
    EXPECT_EQ(ability->name, "ability_name_5");
    EXPECT_EQ(ability->des, "ability_des_5");
    EXPECT_EQ(ability->className, "AtkBoostMajor");

    // no row, or a class nobody registered: no ability
    engine::Debug::ScopedSilence silence;
    EXPECT_EQ(GameMaster::CreateInstanceAbilityClass(999999), nullptr);
    EXPECT_EQ(GameMaster::CreateInstanceAbilityClass(1), nullptr);
}

// offline time

TEST_F(GameMasterTest, OfflineTime) {
    GameNetwork::SetDeviceClock([] { return DateTime::FromCalendar(2026, 3, 1, 12, 0, 0); });
    struct Case {
        const char* lastOpen;
        int expected;
    };
    // The stored form puts the month first. From 11:58:30 to the pinned noon is 90 s, and the end
    // of February to the start of March is one day of 86400 s, as the year is not a leap year. The
    // span since 1900 is nearly 4000 million seconds, beyond the int limit of about 2147 million,
    // so it stops at INT_MAX.
    const Case cases[] = {
        {"", 0},
        {"   ", 0},
        {"yesterday", 0},
        {"2026-03-01 11:00:00", 0},  // not the stored form
        {"03/01/2026 13:00:00", 0},  // the clock went back
        {"03/01/2026 11:58:30", 90},
        {"02/28/2026 12:00:00", 86400},
        {"01/01/1900 00:00:00", INT_MAX},
    };
    for (const Case& c : cases) {
        User().lastOpen = c.lastOpen;
        EXPECT_EQ(GameMaster::GetTotalOfflineTime(), c.expected) << '"' << c.lastOpen << '"';
    }
    // 90.9 s truncate to 90
    User().lastOpen = "03/01/2026 11:58:30";
    scene.Frame(0.9f);
    EXPECT_EQ(GameMaster::GetTotalOfflineTime(), 90);
}

// coin packs and the gem rate

TEST_F(GameMasterTest, CoinPackValues) {
    // A line holds a talent level and its coins. Levels 2 and 5 have no row, which the later steps
    // rely on.
    data.Write("DataCSV/ShopCoinConfig", "0|100\n1|120\n3|200");
    LoadTables();
    // level 0: factor x coin x 60
    EXPECT_EQ(GameMaster::GetCoinPackValue(0), 8 * 100 * 60);
    EXPECT_EQ(GameMaster::GetCoinPackValue(1), 24 * 100 * 60);
    EXPECT_EQ(GameMaster::GetCoinPackValue(2), 72 * 100 * 60);
    EXPECT_EQ(GameMaster::GetCoinPackValue(-4), 8 * 100 * 60);
    EXPECT_EQ(GameMaster::GetCoinPackValue(7), 72 * 100 * 60);
    SetCoinTalent(1);
    EXPECT_EQ(GameMaster::GetCoinPackValue(0), 8 * 120 * 60);
    SetCoinTalent(1);  // level 2 has no row: level 1's
    EXPECT_EQ(GameMaster::GetCoinPackValue(0), 8 * 120 * 60);
    SetCoinTalent(3);  // level 5: level 3's
    EXPECT_EQ(GameMaster::GetCoinPackValue(2), 72 * 200 * 60);
}

TEST_F(GameMasterTest, CoinPackValueSaturatesAndNeedsARowAtOrBelowTheLevel) {
    // 72 x 2000000000 x 60 is far past the int range, so the product has to be formed in a wider
    // type and then capped. The level 4 row is out of reach at talent level 0.
    data.Write("DataCSV/ShopCoinConfig", "0|2000000000\n4|100");
    LoadTables();
    EXPECT_EQ(GameMaster::GetCoinPackValue(2), INT_MAX);

    // The talent is still at level 0 and the one row is for level 4, so no coin value applies. The
    // pack is worth 0, which makes the gem rate 0 and the conversion 0 as well.
    data.Write("DataCSV/ShopCoinConfig", "4|100");
    LoadTables();
    engine::Debug::ScopedSilence silence;
    EXPECT_EQ(GameMaster::GetCoinPackValue(0), 0);
    EXPECT_EQ(GameMaster::ConvertCoinToGem(1000), 0);
}

TEST_F(GameMasterTest, CoinToGem) {
    struct Case {
        int packCoin;  // the coin table's level-0 coins
        int coin;
        int expected;
    };
    // pack 2 = 72 x 60 x packCoin coins; rate = that / 200, in whole coins per gem
    const Case cases[] = {
        {1, 1050, 50},                                           // rate 21 (4320 / 200)
        {1, 1000, 48},                                           // 47.6 rounded up
        {1000, 1000, 1},                                         // rate 21600: any price of a coin or more costs a gem
        {1000, 21600, 1}, {1000, 21601, 2},                      // rounds up
        {1000, 0, 0},                                            // nothing to pay
        {1000, -5, 0},    {1000, INT_MAX, 99421}, {0, 1000, 0},  // rate 0: refused, never a division by zero
    };
    // The rate comes from the table, so the table is rewritten and reloaded for each case. With
    // packCoin 1, 4320 / 200 = 21.6 is cut to 21 before the price is divided: 1050 / 21 = 50,
    // where 21.6 would give 49. INT_MAX / 21600 is about 99420.5, rounded up to 99421, and that
    // rounding must not overflow.
    for (const Case& c : cases) {
        data.Write("DataCSV/ShopCoinConfig", "0|" + std::to_string(c.packCoin));
        LoadTables();
        engine::Debug::ScopedSilence silence;
        EXPECT_EQ(GameMaster::ConvertCoinToGem(c.coin), c.expected) << c.packCoin << " " << c.coin;
    }
}

// chapter milestones

TEST_F(GameMasterTest, ChapterRewardByPositionInTheFile) {
    // keys out of order: position 1 holds chapter 2, position 2 chapter 5
    data.Write("DataCSV/ChapterRewardConfig", "1|5|50|1|0\n2|5|80|1|1\n5|10|100|2|1");
    LoadTables();
    struct Case {
        int claimed, highest;
        bool expected;
    };
    // The claimed count is the zero-based position of the next row, whose first column is the
    // chapter to reach. With 2 claimed that is the row for chapter 5, so chapter 4 is too low.
    // With 3 claimed no row is left and -1 lies before the first, so both give false even at
    // chapter 17.
    const Case cases[] = {
        {0, 0, false}, {0, 1, true}, {1, 1, false},  {1, 2, true},
        {2, 4, false}, {2, 5, true}, {3, 17, false}, {-1, 17, false},
    };
    for (const Case& c : cases) {
        Battle().rewardClaim = c.claimed;
        Battle().highestChapter = c.highest;
        EXPECT_EQ(GameMaster::CanClaimChapterReward(), c.expected) << c.claimed << " " << c.highest;
    }
}

// tutorial or daily gift

TEST_F(GameMasterTest, TriggerTutorialMatrix) {
    int gifts = 0;
    int tutorials = 0;
    int page = 2;
    GameHooks::openDailyGift = [&gifts] { ++gifts; };
    GameHooks::continueTutorial = [&tutorials] { ++tutorials; };
    // The hook reads the local by reference, so the loop changes the current page just by
    // assigning to it.
    GameHooks::homePage = [&page] { return page; };

    struct Case {
        bool chest, equip, talent;
        bool webTime;
        int claim;
        int homePage;
        int gifts, tutorials;
    };
    // The first four rows meet the gift's other conditions and still open none, because an
    // unfinished tutorial wins. After that, claims 1 and 5 are offered while 0 and 6 are not, and
    // pages 0 and 4 refuse what page 2 accepts.
    const Case cases[] = {
        {false, false, false, true, 1, 2, 0, 1},  // tutorial not done: continue it
        {true, true, false, true, 1, 2, 0, 1},   {true, false, true, true, 1, 2, 0, 1},
        {false, true, true, true, 1, 2, 0, 1},   {true, true, true, true, 1, 2, 1, 0},  // done: the gift
        {true, true, true, true, 5, 2, 1, 0},    {true, true, true, true, 0, 2, 0, 0},
        {true, true, true, true, 6, 2, 0, 0},    {true, true, true, false, 3, 2, 0, 0},  // no web time
        {true, true, true, true, 3, 0, 0, 0},                                            // another page
        {true, true, true, true, 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        gifts = tutorials = 0;
        Tutorial().tutorialChest = c.chest;
        Tutorial().tutorialEquip = c.equip;
        Tutorial().tutorialTalent = c.talent;
        GameNetwork::isInitialized = c.webTime;
        GameData::Load<Data::DailyGift>()->claim = c.claim;
        page = c.homePage;
        GameMaster::TriggerTutorial();
        EXPECT_EQ(gifts, c.gifts) << c.chest << c.equip << c.talent << c.webTime << " " << c.claim << " " << c.homePage;
        EXPECT_EQ(tutorials, c.tutorials) << c.chest << c.equip << c.talent;
    }

    // without a home screen the gift is never offered
    GameHooks::homePage = nullptr;
    gifts = 0;
    // The last case left all three tutorial flags set, and claim and web time get good values
    // here, so the absent home page hook is the one reason left for no gift.
    GameData::Load<Data::DailyGift>()->claim = 1;
    GameNetwork::isInitialized = true;
    GameMaster::TriggerTutorial();
    EXPECT_EQ(gifts, 0);
}

}  // namespace
