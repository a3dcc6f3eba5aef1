#pragma once
// Fire one bullet straight ahead per attack animation, facing the hero, until `numberOfBullet` shots have left;
// the attack is asked for again every frame of the visit (so it also resumes after a freeze).

#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "enemies/IState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

class ShootBulletContinuousState : public IState {
public:
    ShootBulletContinuousState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet,
                               int delayInMilliseconds, std::string animName, std::function<void()> onExit = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::function<void()> action;  // runs at each exit
    int count = 0;                 // shots of this visit

private:
    void Fire();
    engine::Coroutine ShootContinuous();

    IMonster& _enemy;
    IMonsterWeapon& _weaponControl;
    int _numberOfBullet;
    [[maybe_unused]] int _timeDelayMiliseconds;  // the animation paces the shots
    std::string _animName;
    engine::Scope visit;
};
