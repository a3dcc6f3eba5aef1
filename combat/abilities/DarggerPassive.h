#pragma once
// The dagger: 85 % of the projectile damage at 150 % of the attack speed, its own volley sound.

#include "core/ConfigAbility.h"

class DarggerPassive : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
