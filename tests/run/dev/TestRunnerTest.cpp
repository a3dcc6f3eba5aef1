// The cheat keys grant what they say, each flag on its own and all of them at one press of I, also over an item
// table of one row and a quality capped at level 1; and the camera screenshot is a PNG of the camera's size whose
// offscreen target is gone afterwards.

#include "run/dev/TestRunner.h"

#include "ProgressionTestSupport.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "progression/EquipManager.h"
#include "progression/UserManager.h"
#include "tests/engine/render/GlTestSupport.h"

#include <fstream>

namespace {

// Grants run in two ways here: calling Grant directly, or holding the key over a scene frame.
// Flags stay set on the one runner between grants, so a test that wants a single effect clears
// each flag before setting the next.
class TestRunnerTest : public testing_support::ProgressionTest {
protected:
    // Built on first use and reused afterwards, so a test can write its tables and call Start
    // before the component exists.
    TestRunner& Runner() {
        if (!runner) runner = &scene.CreateGameObject("TestRunner").AddComponent<TestRunner>();
        return *runner;
    }
    // Returns copies, taking only items with slot -1, so anything in another slot does not disturb
    // the counts.
    [[nodiscard]] static std::vector<Data::ItemBase> Bag() {
        std::vector<Data::ItemBase> bag;
        for (const Data::ItemBase& item : Equip().listItem) {
            if (item.slot == -1) bag.push_back(item);
        }
        return bag;
    }
    TestRunner* runner = nullptr;
};

TEST_F(TestRunnerTest, EachFlagGrantsWhatItSays) {
    Start(true);
    const auto* items = GameConfig::Get<Config::Item>();
    // Twelve rows guarantee that the strongest-item step below has at least rows 5 and 11 to
    // grant.
    ASSERT_TRUE(items && items->listData.size() >= 12);

    const int coins = Wallet().CoinData();
    const int shownCoins = Wallet().coinModifier;
    Runner().addCoin = true;
    Runner().Grant();
    EXPECT_EQ(Wallet().CoinData(), coins + TestRunner::coinAmount);
    EXPECT_EQ(Wallet().coinModifier, shownCoins + TestRunner::coinAmount) << "the bar shows them too";
    Runner().addCoin = false;

    const int level = Wallet().Level();
    const int exp = Wallet().ExpData();
    Runner().addExp = true;
    Runner().Grant();
    // The exact sum holds only while the level stays the same: at level 1 the grant is 100. If the
    // level rises, that alone counts as success.
    EXPECT_TRUE(Wallet().Level() > level || Wallet().ExpData() == exp + 100 * level);
    Runner().addExp = false;

    const int materials = Inventory().GetMaterialCount(TestRunner::heroMaterialId);
    Runner().addHeroMaterial = true;
    Runner().Grant();
    EXPECT_EQ(Inventory().GetMaterialCount(TestRunner::heroMaterialId), materials + TestRunner::heroMaterialCount);
    Runner().addHeroMaterial = false;

    // a random item below its quality's cap, never the table's last row
    Runner().addRandomItem = true;
    // The draw is random, so it is repeated to exercise the bounds; each grant must add exactly
    // one item.
    for (int i = 0; i < 30; ++i) Runner().Grant();
    Runner().addRandomItem = false;
    ASSERT_EQ(Bag().size(), 30u);
    for (const Data::ItemBase& item : Bag()) {
        const Config::ItemBase* row = EquipManager::ItemRow(item);
        ASSERT_NE(row, nullptr);
        // Compares addresses, which works because ItemRow points into the table's own listData.
        EXPECT_NE(row, &items->listData.back());
        EXPECT_GE(item.level, 1);
        // The cap itself is excluded, but level 1 must stay possible: a cap of 5 allows 1 to 4,
        // and a cap of 1 still allows 1.
        EXPECT_LT(item.level, std::max(2, EquipManager::ItemMaxLevel(*row)));
    }

    // an item of a look's first row, level 1 to 4
    Equip().listItem.clear();
    Runner().addItemForge = true;
    for (int i = 0; i < 30; ++i) Runner().Grant();
    Runner().addItemForge = false;
    for (const Data::ItemBase& item : Bag()) {
        const Config::ItemBase* row = EquipManager::ItemRow(item);
        ASSERT_NE(row, nullptr);
        // The pointer difference is the row index, so rows 0, 6, 12 and so on pass.
        EXPECT_EQ((row - items->listData.data()) % 6, 0);
        EXPECT_GE(item.level, 1);
        EXPECT_LE(item.level, 4);
    }

    // every sixth row from row 5 at level 60
    Equip().listItem.clear();
    Runner().addStrongestItem = true;
    Runner().Grant();
    Runner().addStrongestItem = false;
    const std::size_t rows = items->listData.size();
    // This is (rows - 5) / 6 rounded up: 12 rows give 2 items (rows 5 and 11), 17 still give 2,
    // and 18 give 3.
    ASSERT_EQ(Bag().size(), (rows - 5 + 5) / 6);
    for (std::size_t i = 0; i < Bag().size(); ++i) {
        EXPECT_EQ(Bag()[i].id, items->listData[5 + 6 * i].id);
        EXPECT_EQ(Bag()[i].level, TestRunner::strongestLevel);
    }
}

TEST_F(TestRunnerTest, TheKeyGrantsEveryFlagSetAndTheLanguageChanges) {
    Start(true);
    // The language files must be in the test's data folder before Init runs.
    std::filesystem::copy(std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "Language", data.Path() / "Language",
                          std::filesystem::copy_options::recursive);
    GameLanguage::Init();
    const int coins = Wallet().CoinData();
    Runner().addCoin = true;
    Runner().addHeroMaterial = true;
    Runner().changeLanguage = true;
    scene.Frame(1.0f / 60);
    EXPECT_EQ(Wallet().CoinData(), coins) << "nothing without the key";
    engine::Device::SetKey(engine::Key::I, true);
    scene.Frame(1.0f / 60);
    // Dropped after the frame that saw it, so the later frame finds no new press although the
    // flags are still set.
    engine::Device::ClearKeyPresses();
    engine::Device::SetKey(engine::Key::I, false);
    EXPECT_EQ(Wallet().CoinData(), coins + TestRunner::coinAmount);
    EXPECT_EQ(Inventory().GetMaterialCount(TestRunner::heroMaterialId), TestRunner::heroMaterialCount);
    EXPECT_EQ(GameLanguage::currentSystemLanguage, engine::SystemLanguage::Vietnamese);
    // The language is static state, so it is put back rather than left for whatever runs next.
    GameLanguage::Reset();
    scene.Frame(1.0f / 60);
    EXPECT_EQ(Wallet().CoinData(), coins + TestRunner::coinAmount) << "one press, one grant";
}

TEST_F(TestRunnerTest, RandomItemsOfAOneRowTableAndAQualityCappedAtOne) {
    // Both tables have to be written before Start.
    WriteTable("ItemConfig", "1|1|item_name_1|0|0|10|1|20|2|1|||56");
    WriteTable("EquipQualityConfig", "0|1|100|2|#B4B4B4");
    Start(true);
    Runner().addRandomItem = true;
    Runner().addItemForge = true;
    Runner().addStrongestItem = true;  // fewer than six rows: nothing
    Runner().Grant();
    const auto bag = Bag();
    // One random item, then one forge item; the order of the checks below relies on Grant adding
    // them in that order.
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0].id, 1);
    // With the quality capped at 1, the only level left to draw is 1.
    EXPECT_EQ(bag[0].level, 1);
    EXPECT_EQ(bag[1].id, 1);
    EXPECT_GE(bag[1].level, 1);
    EXPECT_LE(bag[1].level, 4);
}

TEST_F(TestRunnerTest, TheScreenshotIsAPngOfTheCamerasSizeAndItsTargetIsReleased) {
    STILLSHOT_REQUIRE_GL(scene);
    auto& render = scene.GetSystem<engine::RenderSystem>();
    render.SetScreenSize(180, 320);
    engine::GameObject& object = scene.CreateGameObject("Main Camera");
    // The screenshot calls take no camera, so the scene has to provide the main one.
    object.SetTag("MainCamera");
    object.AddComponent<engine::Camera>().backgroundColor = {0.8f, 0.2f, 0.1f, 1};
    // The shots folder is not created here; saving has to make it.
    const std::filesystem::path file = data.Path() / "shots" / "camera.png";
    ASSERT_TRUE(TestRunner::SaveScreenshotToFile(file));
    EXPECT_FALSE(render.device().HoldsOffscreenTarget());

    // the PNG's own header gives its size
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, which puts the
    // width at byte 16 and the height at byte 20.
    std::vector<unsigned char> header(24);
    in.read(reinterpret_cast<char*>(header.data()), 24);
    ASSERT_TRUE(in);
    const auto word = [&](std::size_t at) {
        // PNG numbers are big-endian: 320 is stored as 0, 0, 1, 64, giving 256 + 64.
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(word(16), 180);
    EXPECT_EQ(word(20), 320);

    const auto image = TestRunner::TakeScreenShot();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba.size(), 180u * 320u * 4u);
    // Nothing is drawn, so the centre pixel shows the background: 0.8, 0.2 and 0.1 times 255 give
    // 204, 51 and about 26, with 4 of tolerance for rounding.
    EXPECT_TRUE(engine::test::Near(engine::test::PixelAt(image->rgba, 180, 90, 160), {204, 51, 26, 255}, 4));
}

}  // namespace
