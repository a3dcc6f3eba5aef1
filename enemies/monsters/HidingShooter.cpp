/*
 * Runs a loop of rest, walk and shot, and lets a health threshold break into it with an invincible
 * hide. The hide ends in idle, so the loop restarts from a rest whatever was interrupted.
 */
#include "enemies/monsters/HidingShooter.h"

#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/InvincibleState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletState.h"

void HidingShooter::BuildMachine() {
    // Cleared at set-up so that each life gets its own hide.
    reachThreseHold = false;
    IMonster& face = Face();
    IdleState& idle = AddIdle();
    DieState& die = Add<DieState>();
    auto& move = Add<MoveRandomState>(CenterType::Self, 3.0f, currentMoveSpeed, "Run", 0.0f);
    auto& shoot = Add<ShootBulletState>(face.Weapon(), 1, 0, std::vector<int>{90}, true, "", "", false);
    auto& invincible = Add<InvincibleState>(
        invincibleDuration, "Hide", [this] { OnHide(); }, [this](float deltaTime) { WhileHidden(deltaTime); },
        [&face] { face.PlayAnimation("HideToIdle"); });

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0; });
    Machine().AddTransition(move, shoot, [&move] { return move.IsArrived(); });
    Machine().AddTransition(shoot, idle, [&shoot] { return shoot.stateComplete; });
    Machine().AddTransition(invincible, idle, [&invincible] { return invincible.stateComplete; });
    // The flag keeps the hide from starting again while health stays low: with base health 40 it
    // starts at 20 or less, once.
    AddThreshold(invincible, reachThreseHold, [this] { return HealthFraction() <= 0.5f; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}
