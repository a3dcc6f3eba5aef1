/*
 * Uses idle as a hub: each rest draws a seed, the seed selects one of four states, and that state
 * returns to idle when it ends.
 */
#include "enemies/monsters/Monster_19.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void Monster_19::BuildMachine() {
    IdleState& idle = AddRest(4);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveRandomState>(CenterType::Self, 3.0f, currentMoveSpeed, "Run", 1.0f));
    std::vector<int> ring;
    // Gives 0, 30 and so on up to 330; 360 is left out because it would repeat 0.
    for (int angle = 0; angle < 360; angle += 30) ring.push_back(angle);
    ShootBulletState& phase1 = AddVolley("phase1", {.angles = ring});
    ShootBulletState& phase2 = AddVolley("phase2", {.angles = {0, 45, 90, 135, 180, 225, 270, 315}});
    // Has no 90, so the two middle bullets pass 10 degrees to either side of the aim.
    ShootBulletState& phase3 = AddVolley("phase3", {.angles = {40, 60, 80, 100, 120, 140}});

    // The seeds 0 to 3 must match the count given to AddRest; a seed without a transition would
    // leave the boss resting.
    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(move, idle, Arrived(move));
    Machine().AddTransition(idle, phase1, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(phase1, idle, Completed(phase1));
    Machine().AddTransition(idle, phase2, TimeUpWithSeed(idle, 2));
    Machine().AddTransition(phase2, idle, Completed(phase2));
    Machine().AddTransition(idle, phase3, TimeUpWithSeed(idle, 3));
    Machine().AddTransition(phase3, idle, Completed(phase3));
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
