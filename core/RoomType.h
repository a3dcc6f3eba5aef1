#pragma once
// The kind of a room of a chapter, read by name from the stage tables.

#include "core/EnumNames.h"

enum class RoomType { Intro = 0, Empty = 1, Normal = 2, MiniBoss = 3, Boss = 4, Event = 5 };

template <>
struct engine::EnumNames<RoomType> {
    static constexpr std::array<std::string_view, 6> names{"Intro", "Empty", "Normal", "MiniBoss", "Boss", "Event"};
};
