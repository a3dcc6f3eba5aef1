#pragma once
// A chance revive at death, followed by a few seconds of invulnerability; each level overwrites the
// last.

#include "combat/abilities/GradedAbility.h"

class InvincibleAfterRevive : public GradedAbility {
public:
    explicit InvincibleAfterRevive(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // by level: revive chance in percent, seconds of invulnerability
    static constexpr int chance[] = {20, 22, 22, 25, 25};
    static constexpr int seconds[] = {1, 1, 2, 2, 3};
};

using InvincibleAfterRevive1 = GradedLevel<InvincibleAfterRevive, 2>;
using InvincibleAfterRevive2 = GradedLevel<InvincibleAfterRevive, 3>;
using InvincibleAfterRevive3 = GradedLevel<InvincibleAfterRevive, 4>;
using InvincibleAfterRevive4 = GradedLevel<InvincibleAfterRevive, 5>;
