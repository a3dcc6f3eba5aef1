#pragma once
// Projectiles rebound off obstacles once more; from the second rebound on at -50 %.

#include "core/ConfigAbility.h"

class BouncyWall : public Config::AbilityBase {
public:
    void Install(EntityBase& owner) override;
};
