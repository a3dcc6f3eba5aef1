/*
 * Declares an ability that acts once, at install, and has no trigger.
 */
#pragma once
// 20 % more dodge chance.

#include "core/ConfigAbility.h"

class DodgeMaster : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
