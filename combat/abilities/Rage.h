#pragma once
// Damage from lost health.

#include "core/ConfigAbility.h"

class Rage : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
