/*
 * Starts with a walk, and from then on each rest draws a seed from 0 to 2 to pick a walk, webs or
 * a summons. Since a walk also ends in the summons, seeds 0 and 2 both bring creeps and only seed
 * 1 goes without.
 */
#include "enemies/monsters/Monster_28.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/SpawnCreepRandomState.h"
#include "enemies/states/SpawnObjectState.h"

void Monster_28::BuildMachine() {
    IdleState& idle = AddRest(3, true);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 4.0f, currentMoveSpeed, "Run", 0.0f));
    // The webs take the larger distance, 5, before the smaller, 3.
    auto& spawnWeb = Named(
        "spawnWeb", Add<SpawnObjectState>(webTemplate.Get(), 3, std::function<void()>{}, "Range", true, 5.0f, 3.0f));
    // The position is read while the machine is built, so the creeps gather around that place
    // however far the boss has wandered since.
    auto& spawnCreep = Named("spawnCreep", Add<SpawnCreepRandomState>(creepTemplate.Get(), transform().position(), 3,
                                                                      3.0f, 201, std::function<void()>{}, "CastSpell"));

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, spawnWeb, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(idle, spawnCreep, TimeUpWithSeed(idle, 2));
    Machine().AddTransition(move, spawnCreep, Arrived(move));
    Machine().AddTransition(spawnWeb, idle, Completed(spawnWeb));
    Machine().AddTransition(spawnCreep, idle, Completed(spawnCreep));
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(move);
}
