#pragma once
// 5 % more critical chance and 20 % more critical damage.

#include "core/ConfigAbility.h"

class CritMasterMinor : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
