#pragma once
// How a lobbed projectile picks the length of its flight.

#include "engine/core/EnumNames.h"

#include <array>
#include <string_view>

enum class RandomType {
    AroundTarget = 0,    // the distance to a walkable point 0.5 to 2 from the hero
    RandomDistance = 1,  // half to one and a half times the distance to the hero
    NoRandom = 2,        // the distance to the hero
};

template <>
struct engine::EnumNames<RandomType> {
    static constexpr std::array<std::string_view, 3> names{"AroundTarget", "RandomDistance", "NoRandom"};
};
