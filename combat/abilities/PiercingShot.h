#pragma once
// Projectiles pass through their victims, losing 33 % more with each one.

#include "core/ConfigAbility.h"

class PiercingShot : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
