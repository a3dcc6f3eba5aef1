/*
 * Cycles through rest, chase and volley, with the chase ending on a test of distance and health
 * instead of a timer.
 */
#include "enemies/monsters/FlyingShooter.h"

#include "enemies/states/ChaseState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"

void FlyingShooter::BuildMachine() {
    IdleState& idle = AddIdle(creepWhileResting);
    DieState& die = Add<DieState>();
    auto& chase = Add<ChaseState>(currentMoveSpeed, true, std::function<void()>{}, "Run");
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, angles, true, "", "", false);

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    // Both parts must hold in the same frame: at distance 3 with health 2 it fires, while at
    // health 1 it goes on chasing however near the hero is.
    Machine().AddTransition(
        chase, shoot, [this] { return CheckDistanceWithTarget(Face().HeroPosition()) <= fireRange && health > 1; });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
