// Every chapter 1 to 17 has a stage table, and the tables that the run reads by chapter, by room or by
// position have a row for each.
#include "core/Config.h"
#include "tools/datacheck/CheckSupport.h"

namespace {

using datacheck::RequireConsecutiveKeys;

void CheckChapters(DataCheckContext& data) {
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = data.StageTable(chapter);
        if (!stage) continue;  // its file is reported missing or broken already
        // The run builds rooms 1, 2, 3 ... by key.
        RequireConsecutiveKeys(data, stage, "room", [](const Config::StageBase& row) { return row.id; });
    }

    // The run reads a chapter's row by its position (chapter - 1).
    const auto* chapters = data.Table<Config::Chapter>();
    RequireConsecutiveKeys(data, chapters, "chapter", [](const Config::ChapterBase& row) { return row.id; });
    if (chapters) {
        const auto* exp = data.Table<Config::ExpDrop>();
        const auto* coins = data.Table<Config::CoinDrop>();
        for (std::size_t i = 0; i < chapters->listData.size(); ++i) {
            const int chapter = chapters->listData[i].id;
            if (chapter < 1 || chapter > Config::Stage::chapterCount) {
                data.ReportRow(*chapters, i,
                               "chapter " + std::to_string(chapter) + " has no stage table (chapters run 1 to " +
                                   std::to_string(Config::Stage::chapterCount) + ")");
            }
            datacheck::RequireId(data, *chapters, i, chapter, exp, "chapter");
            datacheck::RequireId(data, *chapters, i, chapter, coins, "chapter");
        }
    }

    // The highest account level is the row count; the login calendar counts days from 1.
    RequireConsecutiveKeys(data, data.Table<Config::Level>(), "level",
                           [](const Config::LevelBase& row) { return row.level; });
    RequireConsecutiveKeys(data, data.Table<Config::DailyReward>(), "day",
                           [](const Config::DailyRewardBase& row) { return row.id; });
}

const DataCheckRegistration registration("tables.chapters", &CheckChapters);

}  // namespace
