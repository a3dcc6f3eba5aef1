#pragma once
// A carrying projectile kills a regular monster outright with chance 10 in 100.

#include "core/ConfigAbility.h"

class Headshot : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
