#pragma once
// The hero turns invulnerable for 2 s whenever 10 s have passed since the last such window.

#include "core/ConfigAbility.h"

class InvincibilityStar : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
    void Uninstall() override;
};
