#pragma once
// At the hit frame, `numberOfBullet` shots at random angles in [minAngle, maxAngle), `delay` ms apart, stopped early
// when `breakCondition` holds; complete once every shot has left (at once with no delay).

#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "enemies/IState.h"
#include "enemies/states/AttackRequest.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>

class ShootRandomDirectionState : public IState {
public:
    ShootRandomDirectionState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet, int minAngle,
                              int maxAngle, int delay, std::string animName, std::function<bool()> breakCondition,
                              std::function<void()> onExit = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::function<void()> action;  // runs at each exit
    int count = 0;                 // shots of this visit

private:
    void Fire();
    void AfterEachBullet();

    IMonster& _enemy;
    IMonsterWeapon& _weaponControl;
    int _minAngle;
    int _maxAngle;
    int _numberOfBullet;
    int _timeDelay;
    std::string _animName;
    std::function<bool()> _breakCondition;
    AttackRequest attack;
    engine::Scope visit;
};
