/*
 * Alternates walks with rests, entering at the walk, so a new monster moves off at once and takes
 * its first rest on arrival.
 */
#include "enemies/monsters/Monster_2.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"

void Monster_2::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& move = Add<MoveRandomState>(CenterType::Self, 4.0f, currentMoveSpeed, "Run", 2.0f);

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, idle, [&move] { return move.IsArrived(); });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(move);
}
