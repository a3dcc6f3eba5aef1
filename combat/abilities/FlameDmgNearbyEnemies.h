#pragma once
// At each room entry the hero burns the monsters near it (the burn aura).

#include "core/ConfigAbility.h"

class FlameDmgNearbyEnemies : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
