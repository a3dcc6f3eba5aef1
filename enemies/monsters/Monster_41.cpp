/*
 * Wires a chase and swing cycle, with two summons that health thresholds trigger. The chase's end
 * callback draws meleeSeed, and the way into the swing then tests that seed together with the
 * hero's distance. The swing and both summons return to rest through their stateComplete flags.
 * The threshold flags are cleared at each build, so a new machine can summon again.
 */
#include "enemies/monsters/Monster_41.h"

#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MeleeState.h"
#include "enemies/states/SpawnCreepState.h"
#include "enemies/states/SpawnObjectState.h"
#include "engine/core/Transform.h"

void Monster_41::BuildMachine() {
    meleeSeed = 0;
    reach75percent = false;
    reach50percent = false;
    IMonster& face = Face();
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    // The chase runs this callback just before it reports arrival, so the seed is fresh when the
    // transition below reads it.
    auto& chase = Add<ChaseWithDurationState>(
        2.0f, currentMoveSpeed, [this, &face] { meleeSeed = face.RandomRange(0, 1); }, "Run");
    auto& melee = Add<MeleeState>("Melee1");
    // The creeps' point is the monster's position at build time, not where it stands when the
    // summon starts.
    auto& summonCreep = Add<SpawnCreepState>(creepTemplate.Get(), transform().position(), 3, creepRow,
                                             std::function<void()>{}, "Summon");
    auto& summonPillar =
        Add<SpawnObjectState>(pillarTemplate.Get(), 2, std::function<void()>{}, "CastSpell", true, 3.0f, 3.0f);

    Machine().AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    // Arrival only means that the 2 s are over. With the hero at 1.5 the monster stays in this
    // state; at 0.8 it swings.
    Machine().AddTransition(chase, melee, [this, &chase, &face] {
        return chase.IsArrived() && face.CheckDistanceWithTarget(face.HeroPosition()) <= 1 && meleeSeed == 0;
    });
    Machine().AddTransition(melee, idle, [&melee] { return melee.stateComplete; });
    Machine().AddTransition(summonCreep, idle, [&summonCreep] { return summonCreep.stateComplete; });
    Machine().AddTransition(summonPillar, idle, [&summonPillar] { return summonPillar.stateComplete; });

    // the summon's flag is set as it is taken (a summon that brings nothing is not tried again every frame)
    AddThreshold(summonCreep, reach75percent, [this] { return HealthFraction() <= 0.75f; });
    // A single hit from 0.8 to 0.4 of health makes both conditions true; with separate flags, one
    // summon does not use up the other.
    AddThreshold(summonPillar, reach50percent, [this] { return HealthFraction() <= 0.5f; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
