/*
 * Rests, then follows one of two branches by a seed of 0 or 1: chase, swing and wander, or a spin
 * on the spot, both returning to the rest. A health threshold adds a spell outside that choice,
 * held to once by reach50Percent. The whole behaviour is wired in BuildMachine, whose conditions
 * refer to the states created above them.
 */
#include "enemies/monsters/Monster_37.h"

#include "combat/ReturnBullet.h"
#include "enemies/states/ChaseState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MeleeState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SpawnObjectAtPositionState.h"
#include "engine/core/GameObject.h"

void Monster_37::BuildMachine() {
    // Clearing the flag here gives each newly built machine its own spell.
    reach50Percent = false;
    auto& idle = Add<IdleState>(timeToNextState, std::function<void()>{}, 2, true);
    DieState& die = Add<DieState>();
    auto& chase = Add<ChaseState>(currentMoveSpeed, true, std::function<void()>{}, "Run");
    auto& melee = Add<MeleeState>("Melee2");
    auto& moveRandom = Add<MoveRandomState>(CenterType::Self, 4.0f, currentMoveSpeed, "Run", 0.0f);
    // Steps of 45 from 45 to 360 close the circle; 0 is left out because it would double the
    // bullet at 360.
    auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, std::vector<int>{45, 90, 135, 180, 225, 270, 315, 360},
                                        true, "Spin", "", false);
    // its own bullets, flying back from the start; the cast has no point to place them at
    auto& spawnBullet = Add<SpawnObjectAtPositionState>(
        GetBullet(), 1, std::vector<engine::Vector3>{},
        [](engine::GameObject& spawned) {
            // Only an object that carries a ReturnBullet is changed; one without it is left as it
            // is.
            if (auto* bullet = spawned.GetComponent<ReturnBullet>()) bullet->returnOnAwake = true;
        },
        "CastSpell");

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0 && idle.stateSeed == 0; });
    Machine().AddTransition(chase, melee, [&chase] { return chase.IsArrived(); });
    // The wander follows the swing, so the knight moves off before it rests and does not stand
    // beside the hero.
    Machine().AddTransition(melee, moveRandom, [&melee] { return melee.stateComplete; });
    Machine().AddTransition(moveRandom, idle, [&moveRandom] { return moveRandom.IsArrived(); });
    Machine().AddTransition(idle, shoot, [&idle] { return idle.time <= 0 && idle.stateSeed == 1; });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    Machine().AddTransition(spawnBullet, idle, [&spawnBullet] { return spawnBullet.stateComplete; });
    AddDie(die);
    // The condition does not look at the rest timer or the seed. The comparison is strict: at
    // exactly half health nothing happens, and the spell waits for the next loss.
    AddThreshold(spawnBullet, reach50Percent, [this] { return HealthFraction() < 0.5f; });
    AddBackToIdle(idle);
    Machine().SetState(idle);
}
