/*
 * Starts in the chase, skipping the opening rest; idle remains as the state back-to-idle returns
 * to, and its timer leads into the chase again.
 */
#include "enemies/monsters/Monster_112.h"

#include "enemies/states/ChaseState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"

void Monster_112::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& chase = Add<ChaseState>(currentMoveSpeed, false, std::function<void()>{}, "Run");

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(chase);
}
