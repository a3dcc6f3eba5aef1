/*
 * Wires a fixed loop of rest, jump and unaimed volley, starting with the rest. Landing triggers
 * the volley, and its completion starts the next rest.
 */
#include "enemies/monsters/Monster_6.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/JumpState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Transform.h"

// The flag is cleared before the base call, so it already holds during the base initialisation.
void Monster_6::Initiallize() {
    lookAtPlayerOnSpawn = false;  // it keeps the facing it lands with
    Monster::Initiallize();
}

void Monster_6::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    // The centre is the position at build time, so repeated jumps do not drift away from the spawn
    // point.
    auto& jump = Add<JumpState>(true, curve, transform().position(), 3.0f, "", "Jump_Grounding", false, false);
    // Unaimed, the default angles 0, 90, 180 and 270 send four bullets a quarter turn apart, one
    // of them straight ahead.
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, angles, false, "CastSpell", "", false);

    Machine().AddTransition(idle, jump, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(jump, shoot, [&jump] { return jump.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
