#pragma once
// Every volley is fired twice, at 85 % of the base attack speed (a second copy lowers it again).

#include "core/ConfigAbility.h"

class Multishot : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
