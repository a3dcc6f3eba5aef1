/*
 * Loops chase, swing and rest, entering at the chase, so the first swing comes after one second
 * without a rest before it.
 */
#include "enemies/monsters/Monster_16.h"

#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"

void Monster_16::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& move = Add<ChaseWithDurationState>(1.0f, currentMoveSpeed, std::function<void()>{}, "Run");
    // One pass of three angles gives three bullets a swing; the named animation must also be
    // listed in PlayedStates.
    auto& shoot =
        Add<ShootBulletState>(Face().Weapon(), 1, 0, std::vector<int>{60, 90, 120}, true, "MeleeLeft", "", false);

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, shoot, [&move] { return move.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(move);
}
