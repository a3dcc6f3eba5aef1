/*
 * Wires a cycle of rest and attack, plus a death run that overrides it. Each rest picks a seed
 * from 0 to 2: three chained jumps, the empty volley, or a chase that ends in that volley. Two
 * flags order the end: while both are false, health below 1 leads to the run, and once isRevived
 * is set the same health leads to die. The cast sits between them, and its last callback is what
 * sets isRevived.
 */
#include "enemies/monsters/Monster_40.h"

#include "enemies/monsters/RoomPoints.h"
#include "enemies/states/ChaseState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/InvincibleState.h"
#include "enemies/states/JumpState.h"
#include "enemies/states/MoveToPointState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Transform.h"

void Monster_40::BuildMachine() {
    // The flags restart with the machine. A leftover isRevived would send health below 1 straight
    // to die and skip the run.
    reachThreseHold = false;
    isRevived = false;
    // Read once at build time, so all three jumps share the same home point however far the
    // monster has moved since.
    const engine::Vector3 home = transform().position();
    auto& idle = Add<IdleState>(timeToNextState, std::function<void()>{}, 3);
    DieState& die = Add<DieState>();
    auto& chase = Add<ChaseState>(currentMoveSpeed, false, std::function<void()>{}, "Run");
    // Each call adds a separate state. One shared jump could not tell its first landing from its
    // third, and the chain needs that to know when to rest.
    const auto addJump = [&] {
        return &Add<JumpState>(false, curve, home, 1.0f, "DashAttack", "Explosion_Meteor", true, true);
    };
    JumpState& jump = *addJump();
    JumpState& jump2 = *addJump();
    JumpState& jump3 = *addJump();
    // The angle list is empty, so the attack plays without a bullet; its stateComplete still
    // brings the monster back to rest.
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, std::vector<int>{}, true, "", "", false);
    auto& moveToPoint = Add<MoveToPointState>(
        RoomPoints::SummoningPoint(), currentMoveSpeed * 3, [this] { reachThreseHold = true; }, "Run");
    IMonster& face = Face();
    auto& invincible = Add<InvincibleState>(
        castSeconds, "CastSpell", [&face] { face.AutoAimAtHero(); }, std::function<void(float)>{},
        [this, &face] {
            isRevived = true;
            face.PlayAnimation("HideToIdle");
        });

    // The three jumps are one class, so all three arrivals are examined while any jump is current, and a jump
    // stays landed after it is left: each arrival counts only while its own jump is the current one.
    const auto landed = [this](const JumpState& which) {
        return Machine().CurrentState() == &which && which.IsArrived();
    };
    // Seeds 0, 1 and 2 each have one way out of the rest, so a rest whose time is up is not left
    // waiting on an unmatched seed.
    Machine().AddTransition(idle, jump, [&idle] { return idle.time <= 0 && idle.stateSeed == 0; });
    Machine().AddTransition(jump, jump2, [landed, &jump] { return landed(jump); });
    Machine().AddTransition(jump2, jump3, [landed, &jump2] { return landed(jump2); });
    Machine().AddTransition(jump3, idle, [landed, &jump3] { return landed(jump3); });
    Machine().AddTransition(idle, shoot, [&idle] { return idle.time <= 0 && idle.stateSeed == 1; });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0 && idle.stateSeed == 2; });
    Machine().AddTransition(chase, shoot, [&chase] { return chase.IsArrived(); });
    // The cast has no timed way out here: it ends by setting isRevived, which makes the condition
    // for die true.
    Machine().AddTransition(moveToPoint, invincible, [&moveToPoint] { return moveToPoint.IsArrived(); });

    Machine().AddAnyTransition(moveToPoint, [this] { return health < 1 && !isRevived && !reachThreseHold; });
    Machine().AddAnyTransition(die, [this] { return health < 1 && isRevived; });
    // a death run, once begun, goes on to its end even while the hero is dead
    Machine().AddAnyTransition(idle, [this] { return IsHeroDead() && !reachThreseHold; });
    Machine().SetState(idle);
}
