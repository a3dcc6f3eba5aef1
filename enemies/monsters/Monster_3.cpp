/*
 * Switches between two states, a walk and a rest, each ending on its own condition, and starts
 * with the walk. The point is drawn around the target, larger distance first.
 */
#include "enemies/monsters/Monster_3.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomStraightState.h"

void Monster_3::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& move = Add<MoveRandomStraightState>(CenterType::Target, 5.0f, 2.0f, currentMoveSpeed);

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, idle, [&move] { return move.IsArrived(); });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(move);
}
