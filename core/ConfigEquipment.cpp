/*
 * Parses the equipment and hero rows and computes the values derived from them. Each ReadData
 * assigns cells by column position, while the item queries scan the loaded rows in file order.
 * Hero damage and health both gather their unlocked bonuses through WalkUnlockedBonuses, then add
 * the growth per level, which counts from level 1.
 */
#include "core/ConfigEquipment.h"

#include "core/Rounding.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>

namespace Config {

namespace {

// The hero's bonuses unlocked at `level`, taken as ascending: calls visit(statId, value) for each position
// up to the first whose unlock level is above `level`. Lists of unequal length count to the shortest.
template <class Visit>
void WalkUnlockedBonuses(const HeroBase& hero, int level, Visit visit) {
    // The three lists are indexed in step, so the shortest one bounds every read.
    const std::size_t count =
        std::min({hero.listUpgradeLevel.size(), hero.listUpgradeStatID.size(), hero.listUpgradeStatValue.size()});
    // The bound is tested before the list is indexed, which keeps empty lists out of reach. With
    // unlock levels 5, 10 and 20, a level 10 hero gets the first two bonuses.
    for (std::size_t i = 0; i < count && hero.listUpgradeLevel[i] <= level; ++i) {
        visit(hero.listUpgradeStatID[i], hero.listUpgradeStatValue[i]);
    }
}

// base + (level - 1) * perLevel without overflow.
std::int64_t LevelValue(int base, int perLevel, int level) {
    // The cast comes before the subtraction and the product, so both run in 64 bits. Base 100 with
    // 10 per level gives 140 at level 5.
    return base + (static_cast<std::int64_t>(level) - 1) * perLevel;
}

}  // namespace

void StatBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 2);
    id = getInteger(cells[0]);
    des = cells[1];
}

void ItemBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 13);
    idUnique = getInteger(cells[0]);
    id = getInteger(cells[1]);
    name = cells[2];
    type = getInteger(cells[3]);
    quality = getInteger(cells[4]);
    maxLevel = getInteger(cells[5]);
    statBaseID = getInteger(cells[6]);
    statBaseValue = getInteger(cells[7]);
    statBaseValuePerLevel = getInteger(cells[8]);
    idMaterial = getInteger(cells[9]);
    // Cells 10 and 11 pair up by position: 2 and 5 beside 10 and 30 mean stat 2 with 10 and stat 5
    // with 30.
    listStatID = getIntegerArray(cells[10]);
    listStatValue = getIntegerArray(cells[11]);
    listAbilityID = getIntegerArray(cells[12]);
}

int ItemBase::GetTotalBaseStat(int level) const {
    // The 64-bit sum can exceed an int, so it is clamped rather than narrowed.
    return Rounding::ClampToInt(LevelValue(statBaseValue, statBaseValuePerLevel, level));
}

int Item::GetRandomItemID(int itemType, int quality) const {
    std::vector<int> ids;
    for (const auto& row : listData) {
        if (row.type == itemType && row.quality == quality) ids.push_back(row.id);
    }
    // An empty list has no index to draw, so this return must precede the pick.
    if (ids.empty()) return 0;
    // Relies on Range excluding its upper bound: three ids need an index from 0 to 2.
    return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

std::vector<int> Item::GetListItemID(int itemType) const {
    std::vector<int> ids;
    for (const auto& row : listData) {
        if (row.type == itemType) ids.push_back(row.id);
    }
    return ids;
}

void HeroBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 11);
    id = getInteger(cells[0]);
    name = cells[1];
    maxLevel = getInteger(cells[2]);
    baseDamage = getInteger(cells[3]);
    baseHp = getInteger(cells[4]);
    damagePerLevel = getInteger(cells[5]);
    hpPerLevel = getInteger(cells[6]);
    idMaterial = getInteger(cells[7]);
    // WalkUnlockedBonuses reads these three lists together, one bonus per position.
    listUpgradeLevel = getIntegerArray(cells[8]);
    listUpgradeStatID = getIntegerArray(cells[9]);
    listUpgradeStatValue = getIntegerArray(cells[10]);
}

int HeroBase::GetTotalDamage(int level) const {
    float flat = 0.0f;
    WalkUnlockedBonuses(*this, level, [&](int statId, int value) {
        // Other stat ids are visited too but add nothing to damage.
        if (statId == 1) flat += static_cast<float>(value);
    });
    // Multiplied in 64 bits, then converted once. Base 100, 10 per level and an unlocked bonus of
    // 20 give 160 at level 5.
    const float perLevel = static_cast<float>((static_cast<std::int64_t>(level) - 1) * damagePerLevel);
    return Rounding::TruncateToInt(flat + static_cast<float>(baseDamage) + perLevel);
}

int HeroBase::GetTotalHp(int level) const {
    float percent = 0.0f;
    float flat = 0.0f;
    WalkUnlockedBonuses(*this, level, [&](int statId, int value) {
        // Percent bonuses add up before they are applied, so two of 25 make 50 percent and do not
        // compound.
        if (statId == 16) percent += static_cast<float>(value);
        if (statId == 15) flat += static_cast<float>(value);
    });
    // Single precision in this order: the result must match the hero page and the run to the point.
    const float base = static_cast<float>(LevelValue(baseHp, hpPerLevel, level));
    // The percentage scales the flat bonus as well as the levelled base: 50 percent, flat 50 and
    // base 250 give 1.5 * 300 = 450.
    return Rounding::TruncateToInt((percent / 100.0f + 1.0f) * (flat + base));
}

// Serves both the hero and the equipment upgrade tables, so a column change here affects the two
// files alike.
void UpgradeBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    level = getInteger(cells[0]);
    coinRequire = getInteger(cells[1]);
    materialRequire = getInteger(cells[2]);
}

void EquipOrderBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 2);
    order = getInteger(cells[0]);
    itemType = getInteger(cells[1]);
}

void EquipQualityBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 5);
    quality = getInteger(cells[0]);
    maxLevel = getInteger(cells[1]);
    coin = getInteger(cells[2]);
    material = getInteger(cells[3]);
    htmlColor = cells[4];
}

void EquipTypeBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    itemType = getInteger(cells[0]);
    listSlot = getIntegerArray(cells[1]);
    idMaterial = getInteger(cells[2]);
}

void MaterialBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    id = getInteger(cells[0]);
    idName = cells[1];
    idDes = cells[2];
}

}  // namespace Config
