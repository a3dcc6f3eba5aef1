#pragma once
// For 5 s after each room entry the hero attacks 15 % faster.

#include "core/ConfigAbility.h"

class AtsBoostAfterEnterRoom : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
