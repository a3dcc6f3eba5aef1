/*
 * Plays one attack animation and hangs the volley on its two signals, Fire at the hit and Complete
 * at the end. OnEnter registers both callbacks before it begins the attack, OnUpdate passes each
 * update to the attack request, and OnExit closes the visit and the request before running action.
 */
#include "enemies/states/ShootBulletState.h"

ShootBulletState::ShootBulletState(IMonster& enemy, IMonsterWeapon& weaponControl, int numberOfBullet,
                                   int delayInMilliseconds, std::vector<int> angles, bool autoAim, std::string animName,
                                   std::string bulletName, bool randomDelay, std::function<void()> onExit)
    : action(std::move(onExit)),
      _enemy(enemy),
      _weaponControl(weaponControl),
      _shootAngles(std::move(angles)),
      _numberOfBullet(numberOfBullet),
      _timeDelayMiliseconds(delayInMilliseconds),
      _animName(std::move(animName)),
      _randomDelay(randomDelay),
      _bulletName(std::move(bulletName)),
      _autoAim(autoAim),
      visit(enemy.Host()) {}

void ShootBulletState::OnEnter() {
    visit.Begin();
    _enemy.SetAttackCallbacks({this, &ShootBulletState::Fire, visit}, {this, &ShootBulletState::Complete, visit});
    attack.Begin(_enemy, _animName);
}

void ShootBulletState::OnUpdate() { attack.Update(_enemy, _animName); }

void ShootBulletState::Fire() {
    // Aiming comes before FirePosition is read, so the position is taken after any turn.
    if (_autoAim) _enemy.AutoAimAtHero();
    // The template is resolved at each shot and not stored; an empty name selects GetBullet.
    const engine::GameObject* bullet = _bulletName.empty() ? _enemy.GetBullet() : _enemy.BulletTemplate(_bulletName);
    _weaponControl.ShootMultipleDirection(_numberOfBullet, _timeDelayMiliseconds, _shootAngles, _enemy.FirePosition(),
                                          bullet, _randomDelay, 0);
}

void ShootBulletState::OnExit() {
    visit.End();
    attack.End();
    stateComplete = false;
    if (action) action();
}
