#pragma once
// Dodge from lost health.

#include "core/ConfigAbility.h"

class Agility : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
