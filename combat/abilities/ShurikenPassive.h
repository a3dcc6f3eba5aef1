#pragma once
// The shuriken: 80 % of the projectile damage, projectiles that fly back dealing 25 %, and the ability
// with id 11 installed on the same owner.

#include "core/ConfigAbility.h"

class ShurikenPassive : public Config::AbilityBase {
public:
    static constexpr int returnAbilityId = 11;  // installed with the passive
    void Install(EntityBase& owner) override;
};
