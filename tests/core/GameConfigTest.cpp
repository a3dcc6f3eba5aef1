/*
 * Runs GameConfig against table files in a temporary data folder and checks what Init leaves
 * behind. With the complete fixture set, each listed table must be initialized and reachable by
 * type, stages also by chapter number, in a fixed creation order. With one file damaged or
 * removed, Init must throw a ConfigFormatError naming that table and leave GameConfig
 * uninitialized.
 */
#include "core/GameConfig.h"

#include "ConfigTestSupport.h"
#include "core/Config.h"
#include "core/ConfigFormatError.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_support::TempDataDir;

// GameConfig holds static state shared by the tests, so it is cleared on both sides of each one.
// The data member is built before SetUp and destroyed after TearDown, so the temporary folder is
// in place throughout.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GameConfig::Clear(); }
    void TearDown() override { GameConfig::Clear(); }
    TempDataDir data;
};

// The files are present here, so the null results come from Init not having run, not from missing
// data.
TEST_F(GameConfigTest, EmptyBeforeInit) {
    data.CopyFixtures();
    EXPECT_FALSE(GameConfig::IsInitialized());
    EXPECT_EQ(GameConfig::Get<Config::Item>(), nullptr);
    EXPECT_EQ(GameConfig::GetStage(1), nullptr);
}

TEST_F(GameConfigTest, InitCreatesEveryTableOfTheFixtureSet) {
    data.CopyFixtures();
    GameConfig::Init();
    ASSERT_TRUE(GameConfig::IsInitialized());
    std::set<std::string_view> paths;
    for (const auto& entry : GameConfig::Tables()) {
        const LocalModel* table = GameConfig::Get(entry.type);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->isInitialized) << table->dataPath();
        paths.insert(table->dataPath());
    }
    // A set drops duplicates, so equal sizes show that no two tables share a path.
    EXPECT_EQ(paths.size(), GameConfig::Tables().size());  // every table names its own file
    EXPECT_EQ(GameConfig::Get<Config::Hero>()->GetData(1)->baseHp, 300);
    EXPECT_EQ(GameConfig::Get<Config::General>()->data->startCoin, 500);
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const Config::Stage* stage = GameConfig::GetStage(chapter);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->ChapterNumber(), chapter);
        EXPECT_FALSE(stage->listData.empty());
    }
    // Chapters count from 1, and 18 is one past the last stage table, StageChapter17.
    EXPECT_EQ(GameConfig::GetStage(0), nullptr);
    EXPECT_EQ(GameConfig::GetStage(18), nullptr);
    EXPECT_EQ(GameConfig::Get(std::type_index(typeid(int))), nullptr);
    EXPECT_EQ(GameConfig::Get<Config::Stage>(), nullptr);  // the abstract stage table is not a table of its own
}

TEST_F(GameConfigTest, CreationOrder) {
    const auto tables = GameConfig::Tables();
    ASSERT_EQ(tables.size(), 46u);
    EXPECT_EQ(tables.front().type, std::type_index(typeid(Config::General)));
    EXPECT_EQ(tables[2].type, std::type_index(typeid(Config::Chapter)));
    EXPECT_EQ(tables[14].type, std::type_index(typeid(Config::Language)));
    EXPECT_EQ(tables[15].type, std::type_index(typeid(Config::StageChapter1)));
    EXPECT_EQ(tables[31].type, std::type_index(typeid(Config::StageChapter17)));
    EXPECT_EQ(tables[32].type, std::type_index(typeid(Config::Monster)));
    EXPECT_EQ(tables.back().type, std::type_index(typeid(Config::Material)));
}

TEST_F(GameConfigTest, BrokenTableStopsInitAndLeavesTheRegistryEmpty) {
    data.CopyFixtures();
    // A successful Init comes first so that the registry is full; the failing one must then empty
    // it, not keep the earlier tables.
    GameConfig::Init();
    data.Write("DataCSV/StageChapter4", "1|Normal|1|10|0|0|0|0|1\n1|Boss|1|0|0|0|0|0|1");
    try {
        GameConfig::Init();
        FAIL() << "no error";
    } catch (const ConfigFormatError& error) {
        EXPECT_EQ(error.File(), "DataCSV/StageChapter4");
        EXPECT_EQ(error.Line(), 2);
    }
    EXPECT_FALSE(GameConfig::IsInitialized());
    EXPECT_EQ(GameConfig::Get<Config::Item>(), nullptr);
}

TEST_F(GameConfigTest, MissingFileStopsInitNamingTheFile) {
    data.CopyFixtures();
    std::filesystem::remove(data.Path() / "DataCSV" / "BulletConfig.txt");
    try {
        GameConfig::Init();
        FAIL() << "no error";
    } catch (const ConfigFormatError& error) {
        // The error carries the resource path, without the .txt extension of the file removed
        // above.
        EXPECT_EQ(error.File(), "DataCSV/BulletConfig");
        EXPECT_NE(std::string(error.what()).find("missing"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(GameConfig::IsInitialized());
}

}  // namespace
