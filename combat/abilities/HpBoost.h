#pragma once
// 20 % more maximum health; the gain is healed at once.

#include "core/ConfigAbility.h"

class HpBoost : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
