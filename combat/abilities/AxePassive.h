#pragma once
// The axe: 45 % more projectile damage at 85 % of the attack speed, its own volley sound.

#include "core/ConfigAbility.h"

class AxePassive : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
