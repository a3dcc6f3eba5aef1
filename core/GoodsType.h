#pragma once
// The kind of one reward line or price. The names are part of the art names ("IconCurrencyUI_RandEquip4"), and the
// last character of a random-item kind is its quality.

#include "core/EnumNames.h"

#include <array>
#include <string_view>

enum class GoodsType {
    Exp = 0,
    Gem = 1,
    Coin = 2,
    Skill = 3,  // an ability: idGoods = ability id
    Equip = 4,  // one item: idGoods = item id
    Energy = 5,
    Material = 6,  // a material stack: idGoods = material id
    SilverKey = 7,
    GoldenKey = 8,
    InGameCoin = 9,  // coins of the run in progress
    RandEquip0 = 10,
    RandEquip1 = 11,
    RandEquip2 = 12,
    RandEquip3 = 13,
    RandEquip4 = 14,
    RandEquip5 = 15,
    RandWeapon0 = 16,
    RandWeapon1 = 17,
    RandWeapon2 = 18,
    RandWeapon3 = 19,
    RandWeapon4 = 20,
    RandWeapon5 = 21,
    RandMaterial = 22,
    AdRemoved = 23,  // the remove-adverts flag
};

template <>
struct engine::EnumNames<GoodsType> {
    static constexpr std::array<std::string_view, 24> names = {
        "Exp",         "Gem",         "Coin",        "Skill",       "Equip",        "Energy",
        "Material",    "SilverKey",   "GoldenKey",   "InGameCoin",  "RandEquip0",   "RandEquip1",
        "RandEquip2",  "RandEquip3",  "RandEquip4",  "RandEquip5",  "RandWeapon0",  "RandWeapon1",
        "RandWeapon2", "RandWeapon3", "RandWeapon4", "RandWeapon5", "RandMaterial", "AdRemoved",
    };
};

// The value's name ("RandEquip4"); empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view GoodsTypeName(GoodsType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < EnumNames<GoodsType>::names.size() ? EnumNames<GoodsType>::names[index] : std::string_view();
}

// The quality of a random item or weapon kind (its name's last digit); -1 for any other kind.
[[nodiscard]] constexpr int RandomGoodsQuality(GoodsType type) {
    const int value = static_cast<int>(type);
    if (value >= static_cast<int>(GoodsType::RandEquip0) && value <= static_cast<int>(GoodsType::RandEquip5)) {
        return value - static_cast<int>(GoodsType::RandEquip0);
    }
    if (value >= static_cast<int>(GoodsType::RandWeapon0) && value <= static_cast<int>(GoodsType::RandWeapon5)) {
        return value - static_cast<int>(GoodsType::RandWeapon0);
    }
    return -1;
}
