#include "enemies/monsters/Monster_30.h"

#include "combat/WeaponControl.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveAndDashState.h"
#include "enemies/states/MoveWithDirState.h"
#include "engine/core/Time.h"

void Monster_30::BuildMachine() {
    tempTime = -1e9f;
    auto& idle = Add<IdleState>(timeToNextState, std::function<void()>{}, 2);
    DieState& die = Add<DieState>();
    auto& move = Add<MoveAndDashState>(true, 3.0f, engine::Vector3(0.0f), currentMoveSpeed, 5.0f);
    auto& move2 = Add<MoveWithDirState>(currentMoveSpeed * 2, [this](float) { FireSides(); });

    Machine().AddTransition(idle, move, [&idle] { return idle.time <= 0 && idle.stateSeed == 0; });
    Machine().AddTransition(idle, move2, [&idle] { return idle.time <= 0 && idle.stateSeed == 1; });
    Machine().AddTransition(move, idle, [&move] { return move.stateComplete; });
    Machine().AddTransition(move2, idle, [&move2] { return move2.IsArrived() || move2.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}

void Monster_30::FireSides() {
    if (engine::Time::time() - tempTime < sideShotSeconds) return;
    tempTime = engine::Time::time();
    weaponControl->CreateBulletSide(1, 0, GetBullet(), sideFireRadius);
}
