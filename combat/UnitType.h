#pragma once
// The role of an entity in a fight; the numbers are the ones stored in templates and tables.

#include "engine/core/EnumNames.h"

enum class UnitType { Player = 0, Creep = 1, MiniBoss = 2, Summon = 3, Boss = 4, Chest = 5, Barrel = 6 };

template <>
struct engine::EnumNames<UnitType> {
    static constexpr std::array<std::string_view, 7> names{"Player", "Creep", "MiniBoss", "Summon",
                                                           "Boss",   "Chest", "Barrel"};
};
