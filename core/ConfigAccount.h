#pragma once
// Config tables of the player's account: start values and energy, account levels, chapter milestone
// rewards, the login calendar, talents, and the loaded-but-unused language table.

#include "core/LocalData.h"
#include "core/LocalModelKeyed.h"
#include "core/LocalModelSingle.h"

#include <string>
#include <vector>

namespace Config {

// Account and energy settings ("DataCSV/GeneralConfig", one row). The file holds energyGemReceive in
// column 9 and energyAdsReceive in column 10, whatever the order of the fields here.
struct GeneralBase : LocalData {
    int startLevel = 0;
    int startCoin = 0;
    int startGem = 0;
    int startEnergy = 0;
    int energyMax = 0;         // energy up to which the timed refill runs
    int energyToPlay = 0;      // energy one run costs
    int energyRecover = 0;     // energy added per completed refill countdown
    int energyCountdown = 0;   // seconds of one refill countdown
    int energyCost = 0;        // gems the energy popup charges
    int energyAdsReceive = 0;  // energy granted for a rewarded video
    int energyGemReceive = 0;  // energy bought for energyCost gems

    void ReadData(const std::string& text) override;
};

class General final : public LocalModelSingle<GeneralBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/GeneralConfig"; }
};

// Account levels: experience needed to reach `level` from the one below; the top level is the row count.
struct LevelBase : LocalData {
    int level = 0;
    int expToLevelUp = 0;

    void ReadData(const std::string& text) override;
};

class Level final : public LocalModelKeyed<int, LevelBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/LevelConfig"; }

protected:
    [[nodiscard]] int GetKey(const LevelBase& row) const override { return row.level; }
};

// What completing `chapter` pays once.
struct ChapterRewardBase : LocalData {
    int chapter = 0;
    int energy = 0;
    int gem = 0;
    int silverKey = 0;
    int goldenKey = 0;

    void ReadData(const std::string& text) override;
};

class ChapterReward final : public LocalModelKeyed<int, ChapterRewardBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ChapterRewardConfig"; }

protected:
    [[nodiscard]] int GetKey(const ChapterRewardBase& row) const override { return row.chapter; }
};

// One day of the login calendar (id = day number from 1). Amounts 0 = none.
struct DailyRewardBase : LocalData {
    int id = 0;
    int gem = 0;
    int energy = 0;
    int silverKey = 0;
    int goldenKey = 0;
    int itemQuality = 0;  // quality of a random item granted that day, -1 = none
    int idMaterial = 0;   // material granted, 0 = none
    int materialCount = 0;

    void ReadData(const std::string& text) override;
};

class DailyReward final : public LocalModelKeyed<int, DailyRewardBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/DailyRewardConfig"; }

protected:
    [[nodiscard]] int GetKey(const DailyRewardBase& row) const override { return row.id; }
};

// A talent: raises stat idStat by value[level - 1]; the length of `value` is its maximum level.
struct TalentBase : LocalData {
    int id = 0;
    std::string name;  // language key
    std::string des;   // language key, formatted with the current value
    int quality = 0;   // 1-based: talent page tab (quality - 1) and card art
    int idStat = 0;
    std::vector<int> value;
    std::vector<int> requireLevel;     // account level required per talent level
    std::vector<int> upgradeGemCost;   // gems of the upgrade from level L at position L (0 = costs coins)
    std::vector<int> upgradeCoinCost;  // coins of the upgrade from level L at position L

    void ReadData(const std::string& text) override;
};

class Talent final : public LocalModelKeyed<int, TalentBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/TalentConfig"; }

protected:
    [[nodiscard]] int GetKey(const TalentBase& row) const override { return row.id; }
};

// A key and every further cell of its line. Loaded; localisation reads its own files.
struct LanguageBase : LocalData {
    std::string key;
    std::vector<std::string> dataArray;

    void ReadData(const std::string& text) override;
};

class Language final : public LocalModelKeyed<std::string, LanguageBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/LanguageConfig"; }

protected:
    [[nodiscard]] std::string GetKey(const LanguageBase& row) const override { return row.key; }
};

}  // namespace Config
