#pragma once
// Extra dodge while at most 20 % of the health is lost; each level overwrites the last.

#include "combat/abilities/GradedAbility.h"

class DodgeIncreasesWhenLowerHp : public GradedAbility {
public:
    explicit DodgeIncreasesWhenLowerHp(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // extra dodge percent by level
    static constexpr int dodge[] = {8, 10, 12, 15, 18};
};

using DodgeIncreasesWhenLowerHp1 = GradedLevel<DodgeIncreasesWhenLowerHp, 2>;
using DodgeIncreasesWhenLowerHp2 = GradedLevel<DodgeIncreasesWhenLowerHp, 3>;
using DodgeIncreasesWhenLowerHp3 = GradedLevel<DodgeIncreasesWhenLowerHp, 4>;
using DodgeIncreasesWhenLowerHp4 = GradedLevel<DodgeIncreasesWhenLowerHp, 5>;
