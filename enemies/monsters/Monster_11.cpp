/*
 * Chases, attacks and rests in a loop, with CycleThreeSteps choosing the attack after each chase
 * from the phase flags kept in Boss. The first two steps chain two volleys each, and the third is
 * a single meteor state. That call also clears the flags, so each life begins with step one.
 */
#include "enemies/monsters/Monster_11.h"

#include "core/GameResource.h"
#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SummonMeteorState.h"

void Monster_11::BuildMachine() {
    IdleState& idle = AddRest();
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<ChaseWithDurationState>(1.5f, currentMoveSpeed, std::function<void()>{}, "Run"));
    const std::vector<int> ring{0, 45, 90, 135, 180, 225, 270, 315};
    ShootBulletState& phase1_1 = AddVolley("phase1_1", {.angles = ring, .animation = "MeleeLeft"});
    // Every angle but the first lies 5 degrees past its partner in the first ring (45 becomes 50,
    // 315 becomes 320), so the second swing differs from the first.
    ShootBulletState& phase1_2 =
        AddVolley("phase1_2", {.angles = {0, 50, 95, 140, 185, 230, 275, 320}, .animation = "MeleeRight"});
    ShootBulletState& phase2_1 = AddVolley("phase2_1", {.angles = {60, 90, 120}, .animation = "MeleeRight"});
    ShootBulletState& phase2_2 = AddVolley("phase2_2", {.angles = {60, 90, 120}, .animation = "MeleeLeft"});
    const engine::GameObject* mark =
        GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>("Warning_Meteo");
    // the hatching: a creep where the meteor lands
    SummonMeteorState::LandingAction hatch = [this](const engine::Vector3& point) {
        // When the template gives null, the landing simply spawns nothing.
        if (const engine::GameObject* creep = creepTemplate.Get()) Face().SpawnCreep(*creep, point, 106, {});
    };
    auto& phase3 = Named("phase3", Add<SummonMeteorState>(1, 1, Face().BulletTemplate("Bullet_Meteor"), "CastSpell",
                                                          mark, std::move(hatch)));

    Machine().AddTransition(idle, move, TimeUp(idle));
    // The third step names phase3 as both first and last with an empty firstDone, the form Step
    // uses for one state.
    CycleThreeSteps(move, {phase1_1, Completed(phase1_1), phase1_2, Completed(phase1_2)},
                    {phase2_1, Completed(phase2_1), phase2_2, Completed(phase2_2)},
                    {phase3, {}, phase3, Completed(phase3)}, idle);
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
