/*
 * Chooses by seed among a chase, a fan and a burrow, all of which end in the same fan: the chase
 * leads into it and the burrow leads into the chase. Beside that loop stands a single corner
 * summons, kept to once by reachedThreseHold. The turret list and the corners are prepared first,
 * because the summon state takes both when it is created.
 */
#include "enemies/monsters/Monster_31.h"

#include "enemies/monsters/RoomPoints.h"
#include "enemies/states/BurrowState.h"
#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SpawnListMonsterState.h"

void Monster_31::BuildMachine() {
    // A machine that is built again may summon again.
    reachedThreseHold = false;
    std::vector<engine::Ref<const engine::GameObject>> turrets;
    // Each template adds exactly one entry, so the order of the list stays in step with the
    // corners below.
    for (const engine::TemplateRef& turret : listCreep) turrets.emplace_back(turret.Get());
    const std::vector<engine::Vector3> corners{RoomPoints::Corner(1, 1), RoomPoints::Corner(-1, 1),
                                               RoomPoints::Corner(1, -1), RoomPoints::Corner(-1, -1)};

    IdleState& idle = AddRest(3, true);
    DieState& die = Add<DieState>();
    auto& chase = Named("chase", Add<ChaseWithDurationState>(2.0f, currentMoveSpeed, std::function<void()>{}, "Run"));
    auto& shoot = AddVolley("shoot", {.angles = {10, 30, 50, 70, 90, 110, 130, 150, 170}});
    auto& burrow = Named(
        "burrow", Add<BurrowState>(2.0f, 3.0f, "Burrow", "Emerge", true, engine::Vector3(0.0f), false, 5.0f, 0.0f));
    // The turret list is moved into the state and must not be used after this.
    auto& summon = Named("summon", Add<SpawnListMonsterState>(std::move(turrets), corners, turretRow, "CastSpell"));

    Machine().AddTransition(idle, chase, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, shoot, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(idle, burrow, TimeUpWithSeed(idle, 2));
    Machine().AddTransition(chase, shoot, [&chase] { return chase.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    // It surfaces into the chase, not the fan, so a burrow costs the hero a further 2 s of pursuit
    // before the shots.
    Machine().AddTransition(burrow, chase, [&burrow] { return burrow.stateComplete; });
    Machine().AddTransition(summon, idle, [&summon] { return summon.stateComplete; });
    // the flag is set as the summon is taken, so a list that brings no turret is not summoned again
    AddThreshold(summon, reachedThreseHold,
                 [this, timeUp = TimeUp(idle)] { return timeUp() && HealthFraction() <= 0.5f; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
