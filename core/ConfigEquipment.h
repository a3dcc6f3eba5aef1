#pragma once
// Config tables of equipment and heroes: stat labels, items, heroes, upgrade costs, the equipment slot
// layout, item qualities and types, and materials.

#include "core/LocalData.h"
#include "core/LocalModelKeyed.h"

#include <string>
#include <vector>

namespace Config {

// The label of a stat id; the value is formatted into it and a "%" marks a percentage.
struct StatBase : LocalData {
    int id = 0;
    std::string des;  // language key

    void ReadData(const std::string& text) override;
};

class Stats final : public LocalModelKeyed<int, StatBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/StatConfig"; }

protected:
    [[nodiscard]] int GetKey(const StatBase& row) const override { return row.id; }
};

// An equipment item. Keyed by `id`, the second column.
struct ItemBase : LocalData {
    int idUnique = 0;  // the item's look: icon "ItemIcon_{0}", and the hero's weapon id for weapons
    int id = 0;
    std::string name;  // language key
    int type = 0;      // ItemType
    int quality = 0;   // ItemQuality
    int maxLevel = 0;  // stored only; the screens use the quality's limit
    int statBaseID = 0;
    int statBaseValue = 0;          // main stat at level 1
    int statBaseValuePerLevel = 0;  // main stat added per further level
    int idMaterial = 0;             // upgrade material, also given when dismantled
    std::vector<int> listStatID;
    std::vector<int> listStatValue;  // same positions as listStatID
    std::vector<int> listAbilityID;  // abilities granted while equipped

    // statBaseValue + (level - 1) * statBaseValuePerLevel.
    [[nodiscard]] int GetTotalBaseStat(int level) const;

    void ReadData(const std::string& text) override;
};

class Item final : public LocalModelKeyed<int, ItemBase> {
public:
    // A uniform pick among the ids of that type and quality; 0 when there is none.
    [[nodiscard]] int GetRandomItemID(int itemType, int quality) const;
    // Every id of that type, in file order.
    [[nodiscard]] std::vector<int> GetListItemID(int itemType) const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ItemConfig"; }

protected:
    [[nodiscard]] int GetKey(const ItemBase& row) const override { return row.id; }
};

// A hero. Its upgrade bonuses unlock at ascending hero levels; stat 1 is flat damage, 15 flat health,
// 16 health percent.
struct HeroBase : LocalData {
    int id = 0;
    std::string name;  // language key
    int maxLevel = 0;
    int baseDamage = 0;  // at level 1
    int baseHp = 0;      // at level 1
    int damagePerLevel = 0;
    int hpPerLevel = 0;
    int idMaterial = 0;  // material of hero upgrades
    std::vector<int> listUpgradeLevel;
    std::vector<int> listUpgradeStatID;
    std::vector<int> listUpgradeStatValue;

    // Damage and health at a hero level, bonuses included, in single precision and truncated.
    [[nodiscard]] int GetTotalDamage(int level) const;
    [[nodiscard]] int GetTotalHp(int level) const;

    void ReadData(const std::string& text) override;
};

class Hero final : public LocalModelKeyed<int, HeroBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/HeroConfig"; }

protected:
    [[nodiscard]] int GetKey(const HeroBase& row) const override { return row.id; }
};

// The cost of the upgrade that reaches `level` (hero and equipment upgrades share the row class).
struct UpgradeBase : LocalData {
    int level = 0;
    int coinRequire = 0;
    int materialRequire = 0;

    void ReadData(const std::string& text) override;
};

class HeroUpgrade final : public LocalModelKeyed<int, UpgradeBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/HeroUpgradeConfig"; }

protected:
    [[nodiscard]] int GetKey(const UpgradeBase& row) const override { return row.level; }
};

class EquipUpgrade final : public LocalModelKeyed<int, UpgradeBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/EquipUpgradeConfig"; }

protected:
    [[nodiscard]] int GetKey(const UpgradeBase& row) const override { return row.level; }
};

// The ItemType shown at slot position `order` of the equipment page.
struct EquipOrderBase : LocalData {
    int order = 0;
    int itemType = 0;

    void ReadData(const std::string& text) override;
};

class EquipOrder final : public LocalModelKeyed<int, EquipOrderBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/EquipOrderConfig"; }

protected:
    [[nodiscard]] int GetKey(const EquipOrderBase& row) const override { return row.order; }
};

struct EquipQualityBase : LocalData {
    int quality = 0;        // ItemQuality
    int maxLevel = 0;       // highest upgrade level of items of that quality
    int coin = 0;           // coins returned on dismantling
    int material = 0;       // materials returned on dismantling
    std::string htmlColor;  // "#rrggbb", parsed by the screens

    void ReadData(const std::string& text) override;
};

class EquipQuality final : public LocalModelKeyed<int, EquipQualityBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/EquipQualityConfig"; }

protected:
    [[nodiscard]] int GetKey(const EquipQualityBase& row) const override { return row.quality; }
};

struct EquipTypeBase : LocalData {
    int itemType = 0;
    std::vector<int> listSlot;  // 1-based slot orders (EquipOrder keys) that accept the type
    int idMaterial = 0;         // read by no operation

    void ReadData(const std::string& text) override;
};

class EquipType final : public LocalModelKeyed<int, EquipTypeBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/EquipTypeConfig"; }

protected:
    [[nodiscard]] int GetKey(const EquipTypeBase& row) const override { return row.itemType; }
};

struct MaterialBase : LocalData {
    int id = 0;
    std::string idName;  // language key
    std::string idDes;   // language key

    void ReadData(const std::string& text) override;
};

class Material final : public LocalModelKeyed<int, MaterialBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/MaterialConfig"; }

protected:
    [[nodiscard]] int GetKey(const MaterialBase& row) const override { return row.id; }
};

}  // namespace Config
