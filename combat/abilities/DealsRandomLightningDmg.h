#pragma once
// At each room entry lightning waves strike the monsters near the hero, a few times; each level
// overwrites the last.

#include "combat/abilities/GradedAbility.h"

class DealsRandomLightningDmg : public GradedAbility {
public:
    explicit DealsRandomLightningDmg(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // by level
    static constexpr int waves[] = {2, 3, 4, 5, 6};  // lightning waves
};

using DealsRandomLightningDmg1 = GradedLevel<DealsRandomLightningDmg, 2>;
using DealsRandomLightningDmg2 = GradedLevel<DealsRandomLightningDmg, 3>;
using DealsRandomLightningDmg3 = GradedLevel<DealsRandomLightningDmg, 4>;
using DealsRandomLightningDmg4 = GradedLevel<DealsRandomLightningDmg, 5>;
