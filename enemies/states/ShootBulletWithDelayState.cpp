/*
 * Fires a paced volley from a single attack animation. The angles, bullet count and delay bounds
 * are held from construction and handed to the weapon when Fire runs. stateComplete is raised by
 * the separate end-of-attack callback, so completion follows the animation and not the last
 * bullet.
 */
#include "enemies/states/ShootBulletWithDelayState.h"

ShootBulletWithDelayState::ShootBulletWithDelayState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet,
                                                     int minDelayInMilliseconds, int maxDelayInMilliseconds,
                                                     std::vector<int> angles, std::string animName,
                                                     std::function<void()> onExit)
    : action(std::move(onExit)),
      _enemy(enemy),
      _weaponControl(weaponControl),
      _shootAngles(std::move(angles)),
      _numberOfBullet(numberOfBullet),
      _minDelay(minDelayInMilliseconds),
      _maxDelay(maxDelayInMilliseconds),
      _animName(std::move(animName)),
      visit(enemy.Host()) {}

void ShootBulletWithDelayState::OnEnter() {
    visit.Begin();
    _enemy.SetAttackCallbacks({this, &ShootBulletWithDelayState::Fire, visit},
                              {this, &ShootBulletWithDelayState::Complete, visit});
    // Aimed once here, before the attack begins; Fire does not aim again, so this state does not
    // follow a hero who moves before the hit frame.
    _enemy.AutoAimAtHero();
    attack.Begin(_enemy, _animName);
}

void ShootBulletWithDelayState::OnUpdate() { attack.Update(_enemy, _animName); }

void ShootBulletWithDelayState::Fire() {
    _weaponControl.ShootBulletWithDelay(_numberOfBullet, _minDelay, _maxDelay, _shootAngles, 0);
}

void ShootBulletWithDelayState::OnExit() {
    visit.End();
    attack.End();
    stateComplete = false;
    if (action) action();
}
