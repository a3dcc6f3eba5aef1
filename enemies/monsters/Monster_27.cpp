/*
 * Rests, then lets a seed of 0 or 1 pick between a walk that ends in a random fan and a triple fan
 * fired on the spot. Both ways lead back to the rest, which draws the next choice.
 */
#include "enemies/monsters/Monster_27.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomStraightState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/core/Random.h"

void Monster_27::BuildMachine() {
    IdleState& idle = AddRestFor(waitInterval, 2, false);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomStraightState>(CenterType::Target, 4.0f, 1.0f, currentMoveSpeed));
    // The count and the angles are drawn once, as the machine is built, so every use of this state
    // repeats them. The upper bound 20 is exclusive.
    ShootBulletState& shoot = AddVolley("shoot", {.angles = RandomAngle(engine::Random::Range(15, 20), 0, 180)});
    // Three passes of five angles make 15 bullets.
    ShootBulletState& shoot2 = AddVolley(
        "shoot2",
        {.passes = 3, .angles = {30, 60, 90, 120, 150}, .delayMs = 300, .animation = "Range", .randomDelay = true});

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, shoot2, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(move, shoot, Arrived(move));
    Machine().AddTransition(shoot, idle, Completed(shoot));
    Machine().AddTransition(shoot2, idle, Completed(shoot2));
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
