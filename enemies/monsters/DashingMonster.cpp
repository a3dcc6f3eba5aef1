/*
 * Alternates a rest with one MoveAndDashState that covers both the run and the dash, so a single
 * stateComplete ends the whole attack and sends the monster back to idle.
 */
#include "enemies/monsters/DashingMonster.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveAndDashState.h"
#include "engine/core/Transform.h"

void DashingMonster::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& move = Add<MoveAndDashState>(true, dashRange, transform().position(), currentMoveSpeed, 1.5f);

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, idle, [&move] { return move.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
