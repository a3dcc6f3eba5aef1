/*
 * Wires a loop of rest, walk and volley in which two fans take turns after the walks.
 */
#include "enemies/monsters/Monster_8.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void Monster_8::BuildMachine() {
    IdleState& idle = AddRest(0, true);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 2.5f, moveSpeed, "Run", 1.0f));
    // With 90 straight ahead, both fans reach 60 degrees to either side; the second narrows the
    // gap between bullets from 60 to 30 degrees.
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = {30, 90, 150}, .animation = "Melee"});
    ShootBulletState& phase2 = AddVolley("phase2", {.angles = {30, 60, 90, 120, 150}, .animation = "Range"});

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    AlternateVolleys(move, phase1, phase2, idle);
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
