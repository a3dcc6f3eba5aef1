#pragma once
// One heal of 40 % of the maximum health when chosen.

#include "core/ConfigAbility.h"

class Heal : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
