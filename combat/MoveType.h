#pragma once
// Whether an entity can be pushed: only Moveable entities are knocked back.

#include "engine/core/EnumNames.h"

enum class MoveType { Moveable = 0, Standstill = 1 };

template <>
struct engine::EnumNames<MoveType> {
    static constexpr std::array<std::string_view, 2> names{"Moveable", "Standstill"};
};
