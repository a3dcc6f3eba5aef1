/*
 * Builds a loop of rest, chase and attack, with CycleThreeSteps choosing which of the three
 * attacks follows the chase. BuildMachine creates the states first, because the transitions refer
 * to them, then wires them and starts in the rest.
 */
#include "enemies/monsters/Monster_21.h"

#include "core/GameResource.h"
#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SpawnCreepRandomState.h"
#include "enemies/states/SummonMeteorState.h"

void Monster_21::BuildMachine() {
    IdleState& idle = AddRest();
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<ChaseWithDurationState>(1.5f, currentMoveSpeed, std::function<void()>{}, "Run"));
    const engine::GameObject* mark =
        GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>("Warning_Meteo");
    // The upper bound 7 is exclusive, so a shower has five or six meteors.
    auto& phase1 =
        Named("phase1", Add<SummonMeteorState>(5, 7, Face().BulletTemplate("Bullet_Meteor"), "CastSpell", mark));
    ShootBulletState& phase2_1 = AddVolley("phase2_1", {.angles = {60, 90, 120}, .animation = "MeleeLeft"});
    ShootBulletState& phase2_2 = AddVolley("phase2_2", {.angles = {60, 90, 120}, .animation = "MeleeRight"});
    auto& phase3 = Named("phase3", Add<SpawnCreepRandomState>(creepTemplate.Get(), transform().position(), 1, 3.0f, 106,
                                                              std::function<void()>{}, "CastSpell"));

    Machine().AddTransition(idle, move, TimeUp(idle));
    // Each step gives its first and last state with the condition for leaving each. The shower and
    // the summons are single states, so they fill both places and leave the inner condition empty;
    // the double fan must complete phase2_1 before phase2_2 starts.
    CycleThreeSteps(move, {phase1, {}, phase1, Completed(phase1)},
                    {phase2_1, Completed(phase2_1), phase2_2, Completed(phase2_2)},
                    {phase3, {}, phase3, Completed(phase3)}, idle);
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
