#pragma once
// At each room entry a shadow clone of the hero fights beside it for a few seconds; each level overwrites
// the last.

#include "combat/abilities/GradedAbility.h"

class SummonShadowClone : public GradedAbility {
public:
    explicit SummonShadowClone(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // by level
    static constexpr int seconds[] = {4, 5, 6, 7, 8};  // seconds the clone stays
};

using SummonShadowClone1 = GradedLevel<SummonShadowClone, 2>;
using SummonShadowClone2 = GradedLevel<SummonShadowClone, 3>;
using SummonShadowClone3 = GradedLevel<SummonShadowClone, 4>;
using SummonShadowClone4 = GradedLevel<SummonShadowClone, 5>;
