#pragma once
// Returning projectiles deal 40 % on the way back.

#include "core/ConfigAbility.h"

class WeaponReturnDmgIncreases : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
