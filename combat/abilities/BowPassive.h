#pragma once
// The bow: the plain rhythm and its own volley sound.

#include "core/ConfigAbility.h"

class BowPassive : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
