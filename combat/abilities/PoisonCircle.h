#pragma once
// A ring of poison orbs: each hurts the monsters it touches and poisons them.

#include "combat/abilities/RingAbility.h"

class PoisonCircle final : public RingAbility {
public:
    PoisonCircle() : RingAbility("PoisonCircle", 15) {}
};
