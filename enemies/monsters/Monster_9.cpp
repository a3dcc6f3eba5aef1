/*
 * Wires a rest with three seeds, a walk, and two volleys that share the walk's end in turn.
 */
#include "enemies/monsters/Monster_9.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void Monster_9::BuildMachine() {
    IdleState& idle = AddRest(3);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 2.0f, currentMoveSpeed, "Run", 0.0f));
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = {0, 90, 180, 270}});
    // Ten angles 36 apart close the full circle, since 342 + 36 = 378, which is 18 again. Starting
    // at 18 puts one bullet at 90, straight ahead.
    ShootBulletState& phase2 = AddVolley("phase2", {.angles = {18, 54, 90, 126, 162, 198, 234, 270, 306, 342}});

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, phase1, TimeUpWithSeed(idle, 1));
    // Seeds 0 and 2 both lead to the walk, leaving only seed 1 for the immediate cross.
    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 2));
    AlternateVolleys(move, phase1, phase2, idle);
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
