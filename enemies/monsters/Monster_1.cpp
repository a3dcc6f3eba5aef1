#include "enemies/monsters/Monster_1.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"

void Monster_1::BuildMachine() {
    IdleState& idle = Add<IdleState>(0.0f);
    DieState& die = Add<DieState>();
    // no back-to-idle: it stands in idle anyway
    AddDie(die);
    Machine().SetState(idle);
}
