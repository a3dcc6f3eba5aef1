#pragma once
// At each room entry the hero strikes the monsters near it with lightning (the lightning aura).

#include "core/ConfigAbility.h"

class LightningDmgNearestEnemies : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
