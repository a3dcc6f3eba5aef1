/*
 * Declares the smaller attack speed boost, which stacks with AtsBoostMajor.
 */
#pragma once
// 12 % more attack speed.

#include "core/ConfigAbility.h"

class AtsBoostMinor : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
