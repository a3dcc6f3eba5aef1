#pragma once
// A volley: at the hit frame of the attack animation, `numberOfBullet` passes of one bullet per angle (aimed at the
// hero first when `autoAim`); complete at the end of the attack.

#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "enemies/IState.h"
#include "enemies/states/AttackRequest.h"
#include "engine/core/Scope.h"

#include <functional>
#include <string>
#include <vector>

class ShootBulletState : public IState {
public:
    ShootBulletState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet, int delayInMilliseconds,
                     std::vector<int> angles, bool autoAim, std::string animName, std::string bulletName,
                     bool randomDelay, std::function<void()> onExit = {});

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
    int _timeDelayMiliseconds;
    std::string _animName;  // "" = the monster's default ranged attack
    bool _randomDelay;
    std::string _bulletName;  // "" = the monster's own bullet
    bool _autoAim;
    AttackRequest attack;
    engine::Scope visit;
};
