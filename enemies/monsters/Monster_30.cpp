/*
 * Rests, then takes one of two attacks by a seed of 0 or 1, and rests again. The dash needs no
 * help from this class, while the straight charge calls FireSides every frame, which thins those
 * calls out by a clock in tempTime.
 */
#include "enemies/monsters/Monster_30.h"

#include "combat/WeaponControl.h"
#include "enemies/states/DieState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MoveAndDashState.h"
#include "enemies/states/MoveWithDirState.h"
#include "engine/core/Time.h"

void Monster_30::BuildMachine() {
    // A time far in the past lets the first side shot leave at once.
    tempTime = -1e9f;
    IdleState& idle = AddRest(2);
    DieState& die = Add<DieState>();
    auto& move = Named("move", Add<MoveAndDashState>(true, 3.0f, engine::Vector3(0.0f), currentMoveSpeed, 5.0f));
    auto& move2 = Named("move2", Add<MoveWithDirState>(currentMoveSpeed * 2, [this](float) { FireSides(); }));

    Machine().AddTransition(idle, move, TimeUpWithSeed(idle, 0));
    Machine().AddTransition(idle, move2, TimeUpWithSeed(idle, 1));
    Machine().AddTransition(move, idle, [&move] { return move.stateComplete; });
    // The charge ends on either signal, arrival or completion, whichever comes first.
    Machine().AddTransition(move2, idle, [&move2] { return move2.IsArrived() || move2.stateComplete; });
    AddDieAndBackToIdle(die, idle);
    Machine().SetState(idle);
}

void Monster_30::FireSides() {
    // After a shot at 8.0, calls do nothing until 8.25.
    if (engine::Time::time() - tempTime < sideShotSeconds) return;
    tempTime = engine::Time::time();
    weaponControl->CreateBulletSide(1, 0, GetBullet(), sideFireRadius);
}
