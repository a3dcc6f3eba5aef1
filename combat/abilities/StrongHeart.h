#pragma once
// 20 % more of the health-drop heal cell.

#include "core/ConfigAbility.h"

class StrongHeart : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
