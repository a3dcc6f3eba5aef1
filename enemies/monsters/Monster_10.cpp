/*
 * Alternates a bullet fan with a summon, each after a walk, using phase1Complete to choose and
 * spawnCount to stop the summons.
 */
#include "enemies/monsters/Monster_10.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SpawnCreepRandomState.h"

void Monster_10::BuildMachine() {
    phase1Complete = false;
    spawnCount = 0;
    IdleState& idle = AddRest();
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 2.0f, currentMoveSpeed, "Run", 0.0f));
    // The angles are drawn here, so every fan of this life has the same shape: 90, then 14 values
    // from 55 to 124 (60 to 119, shifted by -5 to 5).
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = RandomAngle(15, 60, 120), .delayMs = 150});
    auto& phase2 =
        Named("phase2", Add<SpawnCreepRandomState>(creepTemplate.Get(), transform().position(), 1, 3.0f, 105, [this] {
                  phase1Complete = false;
                  ++spawnCount;
              }));

    Machine().AddTransition(idle, move, TimeUp(idle));
    Machine().AddTransition(move, phase1, [this, &move] { return move.IsArrived() && !phase1Complete; });
    // The test also sets the flag as it is examined, before the volley is complete. After the
    // tenth summon the count is no longer below maxSpawn, so the flag stays false and every walk
    // ends in the fan.
    Machine().AddTransition(phase1, idle, [this, &phase1] {
        if (spawnCount < maxSpawn) phase1Complete = true;
        return phase1.stateComplete;
    });
    Machine().AddTransition(move, phase2,
                            [this, &move] { return move.IsArrived() && phase1Complete && spawnCount < maxSpawn; });
    Machine().AddTransition(phase2, idle, Completed(phase2));
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
