/*
 * Fires randomly angled shots on the hit signal and finishes by counting bullets, not by the end
 * of the animation. Fire hands AfterEachBullet to the weapon, that callback advances count, and
 * OnUpdate compares count with the requested number.
 */
#include "enemies/states/ShootRandomDirectionState.h"

ShootRandomDirectionState::ShootRandomDirectionState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet,
                                                     int minAngle, int maxAngle, int delay, std::string animName,
                                                     std::function<bool()> breakCondition, std::function<void()> onExit)
    : action(std::move(onExit)),
      _enemy(enemy),
      _weaponControl(weaponControl),
      _minAngle(minAngle),
      _maxAngle(maxAngle),
      _numberOfBullet(numberOfBullet),
      _timeDelay(delay),
      _animName(std::move(animName)),
      _breakCondition(std::move(breakCondition)),
      visit(enemy.Host()) {}

void ShootRandomDirectionState::OnEnter() {
    visit.Begin();
    count = 0;
    // The end-of-attack slot stays empty, since delayed shots may still be leaving when the
    // animation is over.
    _enemy.SetAttackCallbacks({this, &ShootRandomDirectionState::Fire, visit}, {});
    attack.Begin(_enemy, _animName);
}

void ShootRandomDirectionState::Fire() {
    _weaponControl.ShootBulletRandomAngle(_numberOfBullet, _minAngle, _maxAngle, _timeDelay, 0,
                                          {this, &ShootRandomDirectionState::AfterEachBullet, visit}, _breakCondition);
}

void ShootRandomDirectionState::AfterEachBullet() {
    // With a delay each call adds one, so 5 bullets need 5 calls; without one, a single call sets
    // count to 5.
    if (_timeDelay != 0)
        ++count;
    else
        count = _numberOfBullet;
}

void ShootRandomDirectionState::OnUpdate() {
    attack.Update(_enemy, _animName);
    if (count >= _numberOfBullet) stateComplete = true;
}

void ShootRandomDirectionState::OnExit() {
    visit.End();
    attack.End();
    stateComplete = false;
    if (action) action();
}
