#pragma once
// Carrying projectiles jump on to the next monster, losing 33 % more with each jump.

#include "core/ConfigAbility.h"

class Ricochet : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
