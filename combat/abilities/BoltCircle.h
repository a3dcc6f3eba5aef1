#pragma once
// A ring of lightning orbs: each hurts the monsters it touches and chains lightning from them.

#include "combat/abilities/RingAbility.h"

class BoltCircle final : public RingAbility {
public:
    BoltCircle() : RingAbility("BoltCircle", 13) {}
};
