#pragma once
// At each room entry every monster of the room is poisoned.

#include "core/ConfigAbility.h"

class PoisonAllEnemiesInRoom : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
