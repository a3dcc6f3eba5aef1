/*
 * Declares the smaller additive damage boost, half of AtkBoostMajor's share.
 */
#pragma once
// 15 % more outgoing damage.

#include "core/ConfigAbility.h"

class AtkBoostMinor : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
