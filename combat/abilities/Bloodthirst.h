#pragma once
// On hit: when the victim (not a barrel) dies, the hero heals 15 % of its hp. Once per victim; the subscription
// ends with the victim's life and with the hero's, so a hero of an earlier run is never called.

#include "core/ConfigAbility.h"

class Bloodthirst : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
