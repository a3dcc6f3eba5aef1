#pragma once
// How a hit is shown: it picks the floating text and its colour.

#include "engine/core/EnumNames.h"

enum class HitType {
    Miss = 0,
    Normal = 1,
    Blaze = 2,
    Freeze = 3,
    Bolt = 4,
    Poison = 5,
    Critical = 6,
    Headshot = 7,
    Healing = 8,
    Invincible = 9
};

template <>
struct engine::EnumNames<HitType> {
    static constexpr std::array<std::string_view, 10> names{"Miss",   "Normal",   "Blaze",    "Freeze",  "Bolt",
                                                            "Poison", "Critical", "Headshot", "Healing", "Invincible"};
};
