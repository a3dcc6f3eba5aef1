#pragma once
// Where a hit comes from: contact with a body, a trap on the floor, or a projectile.

#include "engine/core/EnumNames.h"

enum class HitSource { Body = 0, Trap = 1, Bullet = 2 };

template <>
struct engine::EnumNames<HitSource> {
    static constexpr std::array<std::string_view, 3> names{"Body", "Trap", "Bullet"};
};
