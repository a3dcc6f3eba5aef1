#pragma once
// The attack animation of one visit of an attack state: asked for at entry and played as soon as the monster can
// play it, so a monster frozen when the state begins attacks when the freeze ends instead of standing inert.

#include "combat/IMonster.h"

#include <string>

class AttackRequest {
public:
    // A new visit: the attack is wanted; plays it at once when the monster can.
    void Begin(IMonster& enemy, const std::string& animName) {
        pending = true;
        Update(enemy, animName);
    }
    // Each frame of the visit.
    void Update(IMonster& enemy, const std::string& animName) {
        if (!pending || enemy.IsFreezing() || enemy.IsDead()) return;
        pending = false;
        enemy.RangeAttack(animName);
    }
    void End() { pending = false; }

private:
    bool pending = false;
};
