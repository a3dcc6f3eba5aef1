#pragma once
// At each room entry a few monsters of the room, drawn at random, freeze; each level overwrites the
// last.

#include "combat/abilities/GradedAbility.h"

class RandomlyFreezeEnemies : public GradedAbility {
public:
    explicit RandomlyFreezeEnemies(int levelNumber = 1) : GradedAbility(levelNumber) {}
    void Install(EntityBase& owner) override;

private:
    // by level
    static constexpr int count[] = {2, 2, 3, 4, 5};                     // monsters frozen
    static constexpr float seconds[] = {1.5f, 1.8f, 2.0f, 2.2f, 2.5f};  // seconds frozen
};

using RandomlyFreezeEnemies1 = GradedLevel<RandomlyFreezeEnemies, 2>;
using RandomlyFreezeEnemies2 = GradedLevel<RandomlyFreezeEnemies, 3>;
using RandomlyFreezeEnemies3 = GradedLevel<RandomlyFreezeEnemies, 4>;
using RandomlyFreezeEnemies4 = GradedLevel<RandomlyFreezeEnemies, 5>;
