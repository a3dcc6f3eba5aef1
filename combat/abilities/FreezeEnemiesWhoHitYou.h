#pragma once
// Whoever hits the hero is frozen for a second.

#include "core/ConfigAbility.h"

class FreezeEnemiesWhoHitYou : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
