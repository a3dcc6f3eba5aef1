#pragma once
// 30 % more experience and two more level-ups in this run.

#include "core/ConfigAbility.h"

class Smart : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
