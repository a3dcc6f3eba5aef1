#pragma once
// One revive at death when no chance revive applies, followed by 2 s of invulnerability.

#include "core/ConfigAbility.h"

class ExtraLife : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
