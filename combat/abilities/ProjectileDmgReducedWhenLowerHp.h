#pragma once
// Less projectile damage taken while at most 20 % of the health is lost (the cell is also the
// hero's always-on projectile reduction); each level replaces the last one's share.

#include "combat/abilities/GradedAbility.h"

class ProjectileDmgReducedWhenLowerHp : public GradedAbility {
public:
    explicit ProjectileDmgReducedWhenLowerHp(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // percent by level
    static constexpr int reduce[] = {10, 12, 15, 20, 22};
};

using ProjectileDmgReducedWhenLowerHp1 = GradedLevel<ProjectileDmgReducedWhenLowerHp, 2>;
using ProjectileDmgReducedWhenLowerHp2 = GradedLevel<ProjectileDmgReducedWhenLowerHp, 3>;
using ProjectileDmgReducedWhenLowerHp3 = GradedLevel<ProjectileDmgReducedWhenLowerHp, 4>;
using ProjectileDmgReducedWhenLowerHp4 = GradedLevel<ProjectileDmgReducedWhenLowerHp, 5>;
