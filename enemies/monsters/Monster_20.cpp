/*
 * Rests, then walks, jumps or shoots by seed and hero distance, while two health thresholds break
 * in with a fast run to the summoning point. Arriving there starts a summon, which leads back to
 * idle. Three flags carry the progress of a life: reachThreseHold blocks a repeated run,
 * summonPhase1 records the first summon, and resetState limits the re-arming to once.
 */
#include "enemies/monsters/Monster_20.h"

#include "enemies/monsters/RoomPoints.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/JumpState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/MoveToPointState.h"
#include "enemies/states/ShootBulletState.h"
#include "enemies/states/SpawnCreepRandomState.h"
#include "engine/core/Transform.h"

void Monster_20::BuildMachine() {
    reachThreseHold = false;
    summonPhase1 = false;
    resetState = false;
    IMonster& face = Face();
    // Taken at set-up, so the jump and the first summon get the starting position, not where the
    // boss stands later.
    const engine::Vector3 home = transform().position();
    IdleState& idle = AddRest(4);
    DieState& die = Add<DieState>();
    auto& jump = Named("jump", Add<JumpState>(false, curve, home, 1.0f, "CastSpell", "Explosion_Meteor", true, true));
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 1.5f, currentMoveSpeed, "Walk", 0.0f));
    auto& move2 = Named(
        "move2", Add<MoveToPointState>(
                     RoomPoints::SummoningPoint(), currentMoveSpeed * 5, [this] { reachThreseHold = true; }, "Run"));
    auto& summoncreep = Named(
        "summoncreep", Add<SpawnCreepRandomState>(
                           creepTemplate.Get(), home, 4, 4.0f, creepRow, [this] { summonPhase1 = true; }, "CastSpell"));
    auto& summoncreep2 =
        Named("summoncreep2", Add<SpawnCreepRandomState>(creepTemplate.Get(), engine::Vector3(0.0f), 6, 5.0f, creepRow,
                                                         std::function<void()>{}, "CastSpell"));
    // Count and angles are drawn once a life: 90 first, the others from 45 to 154 (50 to 149,
    // shifted by -5 to 5).
    auto& shoot = AddVolley("shoot", {.angles = RandomAngle(face.RandomRange(15, 20), 50, 150), .delayMs = 200});

    // The lambdas below copy timeUp and heroDistance, because these locals end with this method
    // while the machine keeps the conditions.
    const FSM::Predicate timeUp = TimeUp(idle);
    const auto heroDistance = [&face] { return face.CheckDistanceWithTarget(face.HeroPosition()); };
    Machine().AddTransition(idle, move, [timeUp, &idle] { return timeUp() && idle.stateSeed == 0; });
    // A walk leads into the volley, not to idle, so seed 0 also ends in shooting.
    Machine().AddTransition(move, shoot, [&move] { return move.IsArrived(); });
    // Seeds 1 to 3 share this test and the one for shoot, so the hero's distance decides between
    // them; both comparisons are strict.
    Machine().AddTransition(idle, jump, [timeUp, heroDistance, &idle] {
        return timeUp() && heroDistance() > jumpDistance && idle.stateSeed != 0;
    });
    Machine().AddTransition(jump, idle, [&jump] { return jump.IsArrived(); });
    Machine().AddTransition(idle, shoot, [timeUp, heroDistance, &idle] {
        return timeUp() && heroDistance() < jumpDistance && idle.stateSeed != 0;
    });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    // Once the first summon has set summonPhase1, a later arrival can only satisfy the 20 %
    // condition below.
    Machine().AddTransition(move2, summoncreep,
                            [this, &move2] { return move2.IsArrived() && HealthFraction() <= 0.65f && !summonPhase1; });
    Machine().AddTransition(move2, summoncreep2,
                            [this, &move2] { return move2.IsArrived() && HealthFraction() <= 0.2f; });
    Machine().AddTransition(summoncreep, idle, [&summoncreep] { return summoncreep.stateComplete; });
    Machine().AddTransition(summoncreep2, idle, [&summoncreep2] { return summoncreep2.stateComplete; });

    AddDie(die);
    // The rest's timer keeps its last value in other states, so once it has run out the run can
    // interrupt a walk, jump or volley; during a rest it waits.
    Machine().AddAnyTransition(move2,
                               [this, timeUp] { return timeUp() && !reachThreseHold && HealthFraction() <= 0.65f; });
    // With base health 1000 the first run comes at 650 or less. At 200 or less the flag is cleared
    // even if the timer is still running, and the second run follows once the time is up.
    Machine().AddAnyTransition(move2, [this, timeUp] {
        // examined in every frame the 65 % run does not hold: re-arms the run once per life
        if (HealthFraction() <= 0.2f && !resetState) {
            resetState = true;
            reachThreseHold = false;
        }
        return timeUp() && !reachThreseHold && HealthFraction() <= 0.2f;
    });
    AddBackToIdle(idle);
    Machine().SetState(idle);
}
