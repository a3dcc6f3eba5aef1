#pragma once
// Config tables of the shop: the three chests (one row each) and the coin packs by coin-talent level.

#include "core/LocalData.h"
#include "core/LocalModelKeyed.h"
#include "core/LocalModelSingle.h"

#include <array>
#include <string>
#include <vector>

namespace Config {

// The silver chest; its first seven columns are also the golden chest's.
struct ChestSilverBase : LocalData {
    std::string name;        // language key
    std::string des;         // language key
    int price = 0;           // gems per chest
    int quantity = 0;        // items per chest
    std::vector<int> ratio;  // weight of item quality i at position i
    int remain = 0;          // seconds of the countdown after a free opening
    int discount = 0;        // gems off the price of a repeat purchase

    void ReadData(const std::string& text) override;

protected:
    void ReadChestCells(const std::vector<std::string>& cells);
};

class ChestSilver final : public LocalModelSingle<ChestSilverBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ChestSilverConfig"; }
};

struct ChestGoldenBase : ChestSilverBase {
    int uniqueItemQuality = 0;    // quality of the guaranteed item
    int uniqueItemCondition = 0;  // every how many golden chests the guaranteed item comes
    std::string sub;              // language key of a sub-title

    void ReadData(const std::string& text) override;
};

class ChestGolden final : public LocalModelSingle<ChestGoldenBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ChestGoldenConfig"; }
};

struct ChestGoldenPackBase : LocalData {
    std::string name;           // language key
    std::string des;            // language key
    int price = 0;              // gems
    int quantity = 0;           // random items
    std::vector<int> ratio;     // weights by quality
    int staticItemQuality = 0;  // quality of the fixed items
    int staticItemCount = 0;    // number of fixed items
    std::string sub;            // language key

    void ReadData(const std::string& text) override;
};

class ChestGoldenPack final : public LocalModelSingle<ChestGoldenPackBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ChestGoldenPackConfig"; }
};

// Base coins of a pack at a level of the coin talent.
struct ShopCoinBase : LocalData {
    int level = 0;
    int coin = 0;

    void ReadData(const std::string& text) override;
};

class ShopCoin final : public LocalModelKeyed<int, ShopCoinBase> {
public:
    // Gem prices and coin multipliers of packs 0, 1 and 2.
    static constexpr std::array<int, 3> listPrice{30, 80, 200};
    static constexpr std::array<int, 3> listFactor{8, 24, 72};
    // Share of pack 0 paid out for a rewarded video, and free coin videos per day.
    static constexpr float freeCoinFactor = 0.625f;
    static constexpr int maxFreeCoinInDay = 5;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ShopCoinConfig"; }

protected:
    [[nodiscard]] int GetKey(const ShopCoinBase& row) const override { return row.level; }
};

}  // namespace Config
