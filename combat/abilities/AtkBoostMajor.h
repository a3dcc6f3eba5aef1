/*
 * Declares an additive damage boost, applied once per Install call.
 */
#pragma once
// 30 % more outgoing damage.

#include "core/ConfigAbility.h"

class AtkBoostMajor : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
