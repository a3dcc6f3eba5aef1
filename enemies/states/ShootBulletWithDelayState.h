#pragma once
// Aim at the hero, then at the hit frame pass over the angles with a random pause after each bullet; complete at
// the end of the attack.

#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "enemies/IState.h"
#include "enemies/states/AttackRequest.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>
#include <vector>

class ShootBulletWithDelayState : public IState {
public:
    ShootBulletWithDelayState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet,
                              int minDelayInMilliseconds, int maxDelayInMilliseconds, std::vector<int> angles,
                              std::string animName, std::function<void()> onExit = {});

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    bool stateComplete = false;
    std::function<void()> action;  // runs at each exit

private:
    void Fire();
    void Complete() { stateComplete = true; }

    IMonster& _enemy;
    IMonsterWeapon& _weaponControl;
    std::vector<int> _shootAngles;
    int _numberOfBullet;
    int _minDelay;
    int _maxDelay;
    std::string _animName;
    AttackRequest attack;
    engine::Scope visit;
};
