/*
 * Loops through a burrow, an optional shot and a chase after one opening rest; each state raises
 * its own end signal and the transitions poll it. emerge.shoots selects both the shooting state
 * and the animation listed for it, so PlayedStates and BuildMachine must change together.
 */
#include "enemies/monsters/BurrowingMonster.h"

#include "enemies/states/BurrowState.h"
#include "enemies/states/ChaseWithDurationState.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/ShootBulletState.h"

std::vector<std::string_view> BurrowingMonster::PlayedStates() const {
    if (emerge.shoots) return {"Run", "Burrow", "Spawn", "Range"};
    return {"Run", "Burrow", "Spawn"};
}

void BurrowingMonster::BuildMachine() {
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    // The larger distance goes in first, then the smaller; swapping the two floats would still
    // compile.
    auto& burrow = Add<BurrowState>(2.0f, 3.0f, "Burrow", "Spawn", false, engine::Vector3(0.0f), true,
                                    emerge.maxDistance, emerge.minDistance);
    auto& move = Add<ChaseWithDurationState>(3.0f, currentMoveSpeed, std::function<void()>{}, "Run");

    // The conditions hold references to the states, so a state must live as long as the machine
    // can examine them.
    Machine().AddTransition(idle, burrow, [&idle] { return idle.time <= 0; });
    if (emerge.shoots) {
        auto& shoot = Add<ShootBulletState>(Face().Weapon(), 1, 0, std::vector<int>{90}, true, "", "", false);
        Machine().AddTransition(burrow, shoot, [&burrow] { return burrow.stateComplete; });
        Machine().AddTransition(shoot, move, [&shoot] { return shoot.stateComplete; });
    } else {
        Machine().AddTransition(burrow, move, [&burrow] { return burrow.stateComplete; });
    }
    Machine().AddTransition(move, burrow, [&move] { return move.IsArrived(); });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
