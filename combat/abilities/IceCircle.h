#pragma once
// A ring of ice orbs: each hurts the monsters it touches and freezes them.

#include "combat/abilities/RingAbility.h"

class IceCircle final : public RingAbility {
public:
    IceCircle() : RingAbility("IceCircle", 14) {}
};
