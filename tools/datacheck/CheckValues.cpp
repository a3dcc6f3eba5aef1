// Values a table must hold for the code that reads it: paired lists of equal length, usable curves and
// weights, talent prices (talent 2's first level in coins, for the tutorial), an energy refill that advances, room
// types spelled exactly.
#include "core/Config.h"
#include "core/RoomType.h"
#include "tools/datacheck/CheckSupport.h"

#include <algorithm>

namespace {

using datacheck::RequireSameLength;

// Candidates the level-up choice and the random magician ask for (chapter 1 only for the magician).
constexpr int levelUpCandidates = 9;
constexpr int magicianCandidates = 2;

// Gives one problem per row however many weights are negative. Zero passes, and so does an empty
// list.
void RequireNonNegative(DataCheckContext& data, const LocalModel& table, std::size_t row, std::string_view what,
                        const std::vector<int>& weights) {
    if (std::any_of(weights.begin(), weights.end(), [](int w) { return w < 0; })) {
        data.ReportRow(table, row, std::string(what) + " holds a negative weight");
    }
}

// A table that did not load comes back null and its block is skipped, so its loading problem is
// not followed by others that merely result from it.
void CheckPairedLists(DataCheckContext& data) {
    if (const auto* items = data.Table<Config::Item>()) {
        for (std::size_t i = 0; i < items->listData.size(); ++i) {
            const auto& item = items->listData[i];
            RequireSameLength(data, *items, i, "listStatID", item.listStatID.size(), "listStatValue",
                              item.listStatValue.size());
        }
    }
    if (const auto* heroes = data.Table<Config::Hero>()) {
        for (std::size_t i = 0; i < heroes->listData.size(); ++i) {
            const auto& hero = heroes->listData[i];
            // Both stat lists are measured against listUpgradeLevel, so a wrong length there gives
            // two problems on the same row.
            RequireSameLength(data, *heroes, i, "listUpgradeLevel", hero.listUpgradeLevel.size(), "listUpgradeStatID",
                              hero.listUpgradeStatID.size());
            RequireSameLength(data, *heroes, i, "listUpgradeLevel", hero.listUpgradeLevel.size(),
                              "listUpgradeStatValue", hero.listUpgradeStatValue.size());
            // Equal neighbours pass: 10, 10, 20 counts as sorted, while 10, 30, 20 is reported.
            if (!std::is_sorted(hero.listUpgradeLevel.begin(), hero.listUpgradeLevel.end())) {
                data.ReportRow(*heroes, i, "listUpgradeLevel is not ascending");
            }
        }
    }
    if (const auto* angel = data.Table<Config::NpcAngel>()) {
        RequireSameLength(data, *angel, 0, "listRandomAbilityID", angel->data->listRandomAbilityID.size(),
                          "listRandomAbilityRatio", angel->data->listRandomAbilityRatio.size());
        RequireNonNegative(data, *angel, 0, "listRandomAbilityRatio", angel->data->listRandomAbilityRatio);
    }
    if (const auto* devil = data.Table<Config::NpcDevil>()) {
        RequireSameLength(data, *devil, 0, "listRandomAbilityID", devil->data->listRandomAbilityID.size(),
                          "listRandomAbilityRatio", devil->data->listRandomAbilityRatio.size());
        RequireNonNegative(data, *devil, 0, "listRandomAbilityRatio", devil->data->listRandomAbilityRatio);
    }
}

// The home tutorial buys the first level of this talent with coins it gives for exactly that price.
constexpr int tutorialTalentId = 2;

// Looks first at the one talent the tutorial depends on, then at the level lists of every talent.
// The tutorial talent goes through both parts, so one bad price in it can be reported twice with
// different messages.
void CheckTalents(DataCheckContext& data) {
    const auto* talents = data.Table<Config::Talent>();
    if (!talents) return;
    const auto tutorial = std::find_if(talents->listData.begin(), talents->listData.end(),
                                       [](const Config::TalentBase& row) { return row.id == tutorialTalentId; });
    // The order of these tests matters: the row must exist before its costs are read, and the cost
    // list must hold an entry before front() is called.
    if (tutorial == talents->listData.end()) {
        data.ReportFile(
            *talents, "talent " + std::to_string(tutorialTalentId) + " is missing (the tutorial buys its first level)");
    } else if (tutorial->upgradeCoinCost.empty() || tutorial->upgradeCoinCost.front() <= 0) {
        // The distance from the start of the list is the 0-based row that ReportRow expects.
        data.ReportRow(*talents, static_cast<std::size_t>(tutorial - talents->listData.begin()),
                       "talent " + std::to_string(tutorialTalentId) +
                           " must price its first level in coins (the tutorial pays for it)");
    }
    for (std::size_t i = 0; i < talents->listData.size(); ++i) {
        const auto& talent = talents->listData[i];
        // The length of value sets how many levels the talent has, and the other lists are
        // measured against it. With none, the row is reported once here and the price loop below
        // does not run.
        const std::size_t levels = talent.value.size();
        if (levels == 0) data.ReportRow(*talents, i, "value is empty (the talent has no level)");
        RequireSameLength(data, *talents, i, "value", levels, "requireLevel", talent.requireLevel.size());
        // Cost lists may be longer than value, but not shorter. Leaving the row here keeps the
        // loop below from indexing past the end of either list.
        if (talent.upgradeGemCost.size() < levels || talent.upgradeCoinCost.size() < levels) {
            data.ReportRow(*talents, i, "upgradeGemCost and upgradeCoinCost need an entry per level of value");
            continue;
        }
        for (std::size_t level = 0; level < levels; ++level) {
            // Compares two yes/no answers, so it catches both no price and two prices. Gems 0 with
            // coins 0 is reported, and so is gems 5 with coins 100, while gems 0 with coins 100
            // passes. Index 0 is the upgrade from level 0, the talent's first level.
            if ((talent.upgradeGemCost[level] != 0) == (talent.upgradeCoinCost[level] != 0)) {
                data.ReportRow(*talents, i,
                               "the upgrade from level " + std::to_string(level) +
                                   " needs exactly one price, in gems or in coins");
            }
        }
    }
}

void CheckCurves(DataCheckContext& data) {
    // Shared by both drop tables. Factors between 0 and 1 pass as well as those above 1. The two
    // conditions exclude each other, so a row gets at most one problem from here.
    const auto checkFactor = [&](const LocalModel& table, std::size_t row, float factor) {
        if (factor == 1.0f) data.ReportRow(table, row, "curve factor of exactly 1 (the curve needs another)");
        if (factor <= 0.0f) data.ReportRow(table, row, "curve factor must be above 0");
    };
    if (const auto* exp = data.Table<Config::ExpDrop>()) {
        for (std::size_t i = 0; i < exp->listData.size(); ++i) {
            const auto& row = exp->listData[i];
            checkFactor(*exp, i, row.factor);
            if (row.limit < 1) data.ReportRow(*exp, i, "limit must be at least 1");
            // Equal bounds are allowed: 3 and 3 passes, 3 and 2 does not. The second test also
            // makes maxRoom at least 1 whenever the row passes.
            if (row.minRoom < 1 || row.maxRoom < row.minRoom) {
                data.ReportRow(*exp, i, "rooms to the top level need 1 <= minRoom <= maxRoom");
            }
        }
    }
    if (const auto* coins = data.Table<Config::CoinDrop>()) {
        for (std::size_t i = 0; i < coins->listData.size(); ++i) {
            const auto& row = coins->listData[i];
            checkFactor(*coins, i, row.factor);
            // A row with both totals 0 passes, as does one with min equal to max.
            if (row.min < 0 || row.max < row.min) data.ReportRow(*coins, i, "coin totals need 0 <= min <= max");
        }
    }
}

// Negative weights are looked for in the chests and the abilities; the abilities are then also
// counted per chapter, to see whether a draw can be filled.
void CheckWeights(DataCheckContext& data) {
    if (const auto* silver = data.Table<Config::ChestSilver>()) {
        RequireNonNegative(data, *silver, 0, "ratio", silver->data->ratio);
    }
    if (const auto* golden = data.Table<Config::ChestGolden>()) {
        RequireNonNegative(data, *golden, 0, "ratio", golden->data->ratio);
    }
    if (const auto* pack = data.Table<Config::ChestGoldenPack>()) {
        RequireNonNegative(data, *pack, 0, "ratio", pack->data->ratio);
    }
    const auto* skills = data.Table<Config::ExtraSkill>();
    if (!skills) return;
    for (std::size_t i = 0; i < skills->listData.size(); ++i) {
        if (skills->listData[i].ratio < 0) data.ReportRow(*skills, i, "ratio is negative");
    }
    // Where more candidates qualify than are asked for, the draw needs that many of positive ratio.
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        int qualifying = 0;
        int drawable = 0;
        for (const auto& row : skills->listData) {
            // Abilities add up over the chapters: one with chapter 2 is left out in chapter 1 and
            // counted from chapter 2 on.
            if (row.chapter > chapter) continue;
            ++qualifying;
            if (row.ratio > 0) ++drawable;
        }
        // Chapter 1 is tried with 9 and then with 2, later chapters with 9 both times. The break
        // after a report keeps a later chapter from being reported twice.
        for (int quantify : {levelUpCandidates, chapter == 1 ? magicianCandidates : levelUpCandidates}) {
            // With 12 qualifying and 8 of positive ratio, a draw of 9 is reported. With 5
            // qualifying and 1 positive, 9 is passed over because 5 is not more than 9, but
            // chapter 1's draw of 2 is reported.
            if (qualifying > quantify && drawable < quantify) {
                data.ReportFile(*skills, "chapter " + std::to_string(chapter) + " offers only " +
                                             std::to_string(drawable) + " abilities of positive ratio, " +
                                             std::to_string(quantify) + " are drawn");
                break;
            }
        }
    }
}

// The energy refill finishes a countdown only when it lasts a positive time and adds energy.
void CheckEnergy(DataCheckContext& data) {
    const auto* general = data.Table<Config::General>();
    if (!general || !general->data) return;
    if (general->data->energyCountdown <= 0) data.ReportRow(*general, 0, "energyCountdown must be above 0 seconds");
    if (general->data->energyRecover <= 0) data.ReportRow(*general, 0, "energyRecover must be above 0");
}

// Walks the raw text in step with the loaded rows, because the parsed room type no longer shows
// how it was spelt. Line i of the text must therefore belong to row i; anything that lets one row
// span several lines would compare the wrong cells.
void CheckStageRows(DataCheckContext& data) {
    const auto& names = EnumNames<RoomType>::names;
    for (int chapter = 1; chapter <= Config::Stage::chapterCount; ++chapter) {
        const auto* stage = data.StageTable(chapter);
        if (!stage) continue;
        // The room type is read by exact name; a misspelt one silently reads as the intro room.
        const auto text = data.RawText(stage->dataPath()).value_or("");
        std::size_t start = 0;
        for (std::size_t i = 0; i < stage->listData.size(); ++i) {
            const std::size_t end = text.find('\n', start);
            const auto cells =
                LocalData::getStringArray(text.substr(start, end == std::string::npos ? end : end - start));
            // After the last line, start moves to the end of the text, so a further row would read
            // an empty piece. Adding 1 to npos would wrap to 0 and read the first line again.
            start = end == std::string::npos ? text.size() : end + 1;
            // The type is the second cell. A line with fewer cells has no type to compare and is
            // passed over.
            if (cells.size() > 1 && std::find(names.begin(), names.end(), cells[1]) == names.end()) {
                data.ReportRow(*stage, i,
                               "room type \"" + cells[1] +
                                   "\" is none of Intro, Empty, Normal, MiniBoss, "
                                   "Boss, Event");
            }
            const auto& room = stage->listData[i];
            if (room.listRandom.empty()) data.ReportRow(*stage, i, "listRandom is empty (the room has no map variant)");
            // Both ends are valid: 0 and 100 pass, -1 and 101 are reported.
            if (room.dropHp < 0 || room.dropHp > 100) data.ReportRow(*stage, i, "dropHp is not a per cent chance");
        }
    }
}

// A monster's health fractions (the bosses' phases) divide by its base health, and a monster without health dies
// the moment it appears.
void CheckMonsterRows(DataCheckContext& data) {
    const auto* monsters = data.Table<Config::Monster>();
    if (!monsters) return;
    for (std::size_t i = 0; i < monsters->listData.size(); ++i) {
        // Zero is reported along with negative values, since it cannot serve as a divisor.
        if (monsters->listData[i].baseHp <= 0) data.ReportRow(*monsters, i, "baseHp must be above 0");
    }
}

// The groups share nothing but the problem list, so their order decides only the order in which
// problems appear.
void CheckValues(DataCheckContext& data) {
    CheckPairedLists(data);
    CheckTalents(data);
    CheckCurves(data);
    CheckWeights(data);
    CheckEnergy(data);
    CheckStageRows(data);
    CheckMonsterRows(data);
}

// Checks run in name order, so this one follows "tables.format" and its findings come after that
// check's.
const DataCheckRegistration registration("tables.values", &CheckValues);

}  // namespace
