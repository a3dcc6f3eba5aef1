/*
 * Builds the loop of walk, volley and rest that its subclasses tune through the Walk they pass in.
 * Arrival starts the volley, its completion starts the rest, and the rest's timer starts the next
 * walk.
 */
#include "enemies/monsters/WalkingShooter.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void WalkingShooter::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    // The speed is read when the machine is built and handed to the state here.
    auto& move = Add<MoveRandomState>(walk.center, walk.maxDistance, currentMoveSpeed, "Run", walk.minDistance);
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, angles, true, "", "", false);

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, shoot, [&move] { return move.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    // Both starts join the same loop; the choice only decides whether a rest comes before the
    // first walk.
    if (walk.startWalking) {
        Machine().SetState(move);
    } else {
        Machine().SetState(idle);
    }
}
