/*
 * Only a rest and a death are wired, so no state here moves it.
 */
#include "enemies/monsters/Monster_39.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"

void Monster_39::BuildMachine() {
    IdleState& idle = AddIdle();
    AddDieAndBackToIdle(Add<DieState>(), idle);
    Machine().SetState(idle);
}
