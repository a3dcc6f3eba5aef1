#pragma once
// Attack speed from lost health.

#include "core/ConfigAbility.h"

class Fury : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
