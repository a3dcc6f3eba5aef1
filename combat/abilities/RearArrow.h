#pragma once
// One more projectile to the rear.

#include "core/ConfigAbility.h"

class RearArrow : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
