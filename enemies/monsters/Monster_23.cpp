/*
 * Runs a fixed loop of rest, chase and web laying, each step starting when the one before it ends,
 * with no random choice. Death leaves the loop and calls SpawnToxicWebs through the callback given
 * to the die state.
 */
#include "enemies/monsters/Monster_23.h"

#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/GrowingSpawn.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/SpawnObjectState.h"
#include "engine/core/Transform.h"

void Monster_23::BuildMachine() {
    IdleState& idle = AddIdle();
    auto& chase = Add<ChaseWithDurationState>(1.0f, currentMoveSpeed, std::function<void()>{}, "Run");
    auto& spawnWeb = Add<SpawnObjectState>(webTemplate.Get(), 1, std::function<void()>{}, "", false, 0.0f, 0.0f);
    DieState& death = Add<DieState>([this] { SpawnToxicWebs(); });

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(chase, spawnWeb, [&chase] { return chase.IsArrived(); });
    Machine().AddTransition(spawnWeb, idle, [&spawnWeb] { return spawnWeb.stateComplete; });
    AddDieAndBackToIdle(death, idle);
    Machine().SetState(idle);
}

void Monster_23::SpawnToxicWebs() {
    const engine::GameObject* web = toxicWebTemplate.Get();
    // Without a toxic web template the death goes on and scatters nothing.
    if (!web) return;
    const engine::Vector3 corpse = transform().position();
    for (int i = 0; i < numberOfWebSpawnWhenDie; ++i) {
        // The larger distance comes first: each web gets its own random point between 0.5 and 2
        // from the one position read above.
        GrowingSpawn::Spawn(Face(), *web, Face().GetRandomPoint(corpse, toxicWebMaxDistance, toxicWebMinDistance));
    }
}
