/*
 * Rests, then picks by a seed from 0 to 2 a chase that ends in a burst of shots, a summons of
 * three creeps, or five webs. Two stronger versions, a summons of six and a burst of 20, are tied
 * to health thresholds and come once each per built machine. All of them return to the rest.
 * BuildMachine creates the states, wires the loop, then adds the thresholds.
 */
#include "enemies/monsters/Monster_38.h"

#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletContinuousState.h"
#include "enemies/states/SpawnCreepRandomState.h"
#include "enemies/states/SpawnObjectState.h"
#include "engine/core/Transform.h"

void Monster_38::BuildMachine() {
    reach50percent = false;
    reach20percent = false;
    // Read once and given to both summons, so creeps appear within 3 of this place and not around
    // the boss's later position.
    const engine::Vector3 home = transform().position();
    auto& idle = Add<IdleState>(timeToNextState, std::function<void()>{}, 3);
    DieState& die = Add<DieState>();
    auto& chase = Add<ChaseWithDurationState>(2.0f, currentMoveSpeed, std::function<void()>{}, "Walk");
    auto& shoot = Add<ShootBulletContinuousState>(Face().Weapon(), 5, 500, "Range");
    // Same pause as the first burst but four times the count, so it lasts about four times as
    // long.
    auto& shoot2 = Add<ShootBulletContinuousState>(Face().Weapon(), 20, 500, "Range");
    auto& spawnWeb =
        Add<SpawnObjectState>(webTemplate.Get(), 5, std::function<void()>{}, "CastSpell", true, 5.0f, 3.0f);
    auto& spawnCreep =
        Add<SpawnCreepRandomState>(creepTemplate.Get(), home, 3, 3.0f, creepRow, std::function<void()>{}, "CastSpell");
    auto& spawnCreep2 =
        Add<SpawnCreepRandomState>(creepTemplate.Get(), home, 6, 3.0f, creepRow, std::function<void()>{}, "CastSpell");

    // the two summons and the two bursts are one class each: their transitions are examined for either object
    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0 && idle.stateSeed == 0; });
    Machine().AddTransition(idle, spawnCreep, [&idle] { return idle.time <= 0 && idle.stateSeed == 1; });
    Machine().AddTransition(idle, spawnWeb, [&idle] { return idle.time <= 0 && idle.stateSeed == 2; });
    // Each condition must read the stateComplete of its own object, since the states that share a
    // class also share the examination of their transitions.
    Machine().AddTransition(spawnCreep, idle, [&spawnCreep] { return spawnCreep.stateComplete; });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    Machine().AddTransition(spawnWeb, idle, [&spawnWeb] { return spawnWeb.stateComplete; });
    Machine().AddTransition(shoot2, idle, [&shoot2] { return shoot2.stateComplete; });
    Machine().AddTransition(spawnCreep2, idle, [&spawnCreep2] { return spawnCreep2.stateComplete; });
    Machine().AddTransition(chase, shoot, [&chase] { return chase.IsArrived(); });

    // Each threshold has its own flag, so using one does not use up the other. A single loss from
    // 0.6 to 0.1 makes both conditions true, and the summons and the long burst are then both due.
    // Both comparisons are strict, so exactly 0.5 or 0.2 triggers nothing.
    AddThreshold(spawnCreep2, reach50percent, [this] { return HealthFraction() < 0.5f; });
    AddThreshold(shoot2, reach20percent, [this] { return HealthFraction() < 0.2f; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
