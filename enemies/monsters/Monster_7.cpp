/*
 * Starts in the bounce instead of a rest, and uses a splitting death in place of the plain one. No
 * timed transition leads from the bounce to the rest.
 */
#include "enemies/monsters/Monster_7.h"

#include "enemies/states/DieAndSpawnState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveAndBounceState.h"

void Monster_7::BuildMachine() {
    // square to the room, so the wall tests and the bounce read the same facing
    SetYaw(0);
    // Templates that resolve to null are left out, so two usable ones out of three give 2 x 3 = 6
    // summons when it splits.
    std::vector<engine::Ref<const engine::GameObject>> creeps;
    for (const engine::TemplateRef& creep : creepTemplates) {
        if (const engine::GameObject* found = creep.Get()) creeps.emplace_back(found);
    }
    IdleState& idle = AddRest();
    auto& bounce = Named("bounce", Add<MoveAndBounceState>(transform().position(), 5.0f, currentMoveSpeed));
    auto& split = Named("split", Add<DieAndSpawnState>(spawnMonsterOnDeath, 3, std::move(creeps), 3.0f, 112));

    Machine().AddTransition(idle, bounce, TimeUp(idle));
    AddDieAndBackToIdle(split, idle);
    Machine().SetState(bounce);
}
