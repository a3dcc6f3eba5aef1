#pragma once
// A carrying projectile kills a regular monster at or below 30 % health with chance 50 in 100.

#include "core/ConfigAbility.h"

class KillMonsterLessHp : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
