#pragma once
// At each room entry a few monsters of the room, drawn at random, burn; each level overwrites the
// last.

#include "combat/abilities/GradedAbility.h"

class RandomlyBurnEnemies : public GradedAbility {
public:
    explicit RandomlyBurnEnemies(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // by level
    static constexpr int count[] = {1, 1, 2, 2, 3};                     // monsters burned
    static constexpr float seconds[] = {1.8f, 2.0f, 2.2f, 2.4f, 2.4f};  // seconds of burning
};

using RandomlyBurnEnemies1 = GradedLevel<RandomlyBurnEnemies, 2>;
using RandomlyBurnEnemies2 = GradedLevel<RandomlyBurnEnemies, 3>;
using RandomlyBurnEnemies3 = GradedLevel<RandomlyBurnEnemies, 4>;
using RandomlyBurnEnemies4 = GradedLevel<RandomlyBurnEnemies, 5>;
