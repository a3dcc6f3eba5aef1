// The shipped data set loads through the config registry the game starts with.
#include "core/Config.h"
#include "core/GameConfig.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedData, EveryTableLoadsThroughGameConfig) {
    const auto previous = engine::Resources::DataDir();
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    GameConfig::Init();
    ASSERT_TRUE(GameConfig::IsInitialized());
    for (const auto& entry : GameConfig::Tables()) {
        const LocalModel* table = GameConfig::Get(entry.type);
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->isInitialized) << table->dataPath();
    }
    // Every chapter ends in its boss room.
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = GameConfig::GetStage(chapter);
        ASSERT_NE(stage, nullptr);
        ASSERT_FALSE(stage->listData.empty());
        EXPECT_EQ(stage->listData.back().roomType, RoomType::Boss) << chapter;
    }
    GameConfig::Clear();
    engine::Resources::SetDataDir(previous);
}

}  // namespace
