#pragma once
// One more projectile side by side in the front row.

#include "core/ConfigAbility.h"

class FrontArrow : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
