#pragma once
// A ring of shield orbs that swallow the monsters' shots flying into them.

#include "combat/abilities/RingAbility.h"

class ShieldGuard final : public RingAbility {
public:
    ShieldGuard() : RingAbility("ShieldCircle", 13) {}
};
