#pragma once
// 10 % more critical chance and 40 % more critical damage.

#include "core/ConfigAbility.h"

class CritMaster : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
