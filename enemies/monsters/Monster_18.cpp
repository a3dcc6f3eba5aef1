/*
 * Walks between 1 and 3 from itself and lets AlternateVolleys pick the fan at the end of each
 * walk. The rest draws no seed, as a walk always follows it.
 */
#include "enemies/monsters/Monster_18.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void Monster_18::BuildMachine() {
    IdleState& idle = AddRest(0, true);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 3.0f, currentMoveSpeed, "Run", 1.0f));
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = {30, 60, 90, 120, 150}, .animation = "Range"});
    // Two passes of three angles make six bullets before the volley completes.
    ShootBulletState& phase2 =
        AddVolley("phase2", {.passes = 2, .angles = {30, 90, 150}, .delayMs = 200, .animation = "PowerJab"});

    Machine().AddTransition(idle, move, TimeUp(idle));
    AlternateVolleys(move, phase1, phase2, idle);
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
