/*
 * Declares an attack speed boost that adds up over repeated installs.
 */
#pragma once
// 25 % more attack speed.

#include "core/ConfigAbility.h"

class AtsBoostMajor : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
