#pragma once
// Fixed points of the current room that species run to and summon at. (0, 0, 0) is the room's centre; without a
// room map every point is the centre.

#include "engine/math/Math.h"

class RoomPoints {
public:
    // The summoning point on the room's far half: (0, 0, height / 5.5).
    [[nodiscard]] static engine::Vector3 SummoningPoint();
    // A corner: (top x 2.25, 0, bottom x (height div 4 + 1)), top and bottom +1 or -1.
    [[nodiscard]] static engine::Vector3 Corner(int top, int bottom);
};
