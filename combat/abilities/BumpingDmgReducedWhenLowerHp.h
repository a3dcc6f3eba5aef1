#pragma once
// Less contact damage taken while at most 20 % of the health is lost (the cell is also the
// hero's always-on contact reduction); each level replaces the last one's share.

#include "combat/abilities/GradedAbility.h"

class BumpingDmgReducedWhenLowerHp : public GradedAbility {
public:
    explicit BumpingDmgReducedWhenLowerHp(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // percent by level
    static constexpr int reduce[] = {15, 17, 20, 22, 25};
};

using BumpingDmgReducedWhenLowerHp1 = GradedLevel<BumpingDmgReducedWhenLowerHp, 2>;
using BumpingDmgReducedWhenLowerHp2 = GradedLevel<BumpingDmgReducedWhenLowerHp, 3>;
using BumpingDmgReducedWhenLowerHp3 = GradedLevel<BumpingDmgReducedWhenLowerHp, 4>;
using BumpingDmgReducedWhenLowerHp4 = GradedLevel<BumpingDmgReducedWhenLowerHp, 5>;
