/*
 * Alternates two fans after walks and lets a half-health transition cut in from any state. That
 * detour runs move2, then the spray, then idle, where the usual loop resumes.
 */
#include "enemies/monsters/Monster_17.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/MoveToPointState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/ShootRandomDirectionState.h"
#include "run/LevelManager.h"

void Monster_17::BuildMachine() {
    reachThreseHold = false;
    IdleState& idle = AddRest();
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 3.0f, currentMoveSpeed, "Run", 0.0f));
    // The callback closes the any-transition below: once it has set the flag, that condition
    // cannot hold again in this life.
    auto& move2 =
        Named("move2", Add<MoveToPointState>(
                           engine::Vector3(0.0f), currentMoveSpeed, [this] { reachThreseHold = true; }, "Run"));
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = {30, 90, 150}, .animation = "Melee"});
    ShootBulletState& phase2 = AddVolley("phase2", {.angles = {30, 60, 90, 120, 150}, .animation = "Range"});
    // The spray lasts about 60 x 200 ms = 12 s, so its predicate reports the monster's death or a
    // lost run in the meantime.
    auto& phase3 =
        Named("phase3", Add<ShootRandomDirectionState>(Face().Weapon(), 60, 0, 350, 200, "CastSpell",
                                                       [this] { return IsDead() || LevelManager::Instance().isLose; }));

    Machine().AddTransition(idle, move, TimeUp(idle));
    AlternateVolleys(move, phase1, phase2, idle);
    Machine().AddTransition(move2, phase3, Arrived(move2));
    Machine().AddTransition(phase3, idle, Completed(phase3));
    AddDie(die);
    // With base health 1000 this holds from 500 down, until the flag is set.
    Machine().AddAnyTransition(move2, [this] { return HealthFraction() <= 0.5f && !reachThreseHold; });
    AddBackToIdle(idle);
    Machine().SetState(idle);
}
