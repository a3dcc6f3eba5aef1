#pragma once
// A ring of fire orbs: each hurts the monsters it touches and sets them ablaze.

#include "combat/abilities/RingAbility.h"

class FireCircle final : public RingAbility {
public:
    FireCircle() : RingAbility("FireCircle", 16) {}
};
