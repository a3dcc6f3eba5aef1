/*
 * Loops through firing, resting and burrowing, and starts with the fire, so a new turret shoots
 * before its first rest. Initiallize runs the base set-up and then turns the turret; BuildMachine
 * wires the loop.
 */
#include "enemies/monsters/Monster_31_1.h"

#include "enemies/monsters/RoomPoints.h"
#include "enemies/states/BurrowState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Transform.h"

void Monster_31_1::Initiallize() {
    Monster::Initiallize();
    // Origin minus position is the direction to the centre: from (3, 0, 4) it is (-3, 0, -4).
    RotateTowardPoint(engine::Vector3(0.0f) - transform().position());  // one turning step toward the centre
}

void Monster_31_1::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    // its emerge animation's name begins with a blank, as the turret's animator spells it
    auto& burrow =
        Add<BurrowState>(2.0f, 2.0f, "Burrow", " Emerge", false, RoomPoints::Corner(top, bottom), false, 5.0f, 0.0f);
    // Three passes of three angles make nine bullets, with 500 ms between passes.
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 3, 500, std::vector<int>{45, 90, 135}, true, "", "", false);

    Machine().AddTransition(idle, burrow, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(burrow, shoot, [&burrow] { return burrow.stateComplete; });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(shoot);
}
