/*
 * Rests once, chases, and hands its death to a state that can spawn creeps from the templates
 * gathered at set-up.
 */
#include "enemies/monsters/Monster_12.h"

#include "enemies/states/ChaseState.h"
#include "enemies/states/DieAndSpawnState.h"
#include "enemies/states/IdleState.h"

void Monster_12::BuildMachine() {
    std::vector<engine::Ref<const engine::GameObject>> creeps;
    // Templates that give null are dropped here, so the death state receives no empty entries:
    // three templates with one null leave two, hence four summons.
    for (const engine::TemplateRef& creep : creepTemplates) {
        if (const engine::GameObject* found = creep.Get()) creeps.emplace_back(found);
    }
    IdleState& idle = AddIdle();
    auto& chase = Add<ChaseState>(currentMoveSpeed, false, std::function<void()>{}, "Run");
    auto& die = Add<DieAndSpawnState>(spawnMonsterOnDeath, 2, std::move(creeps), 0.75f, 112);

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    // back-to-idle comes first here; the machine still examines the death ahead of it
    AddBackToIdle(idle);
    AddDie(die);
    Machine().SetState(idle);
}
