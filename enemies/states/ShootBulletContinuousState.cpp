/*
 * Requests a ranged attack each frame and lets the hit callback do the counting. ShootContinuous
 * makes the requests, Fire releases a bullet and raises count, and OnUpdate turns a full count
 * into stateComplete. OnEnter must reset count before it starts the coroutine, whose loop tests
 * it.
 */
#include "enemies/states/ShootBulletContinuousState.h"

#include "engine/core/Component.h"

ShootBulletContinuousState::ShootBulletContinuousState(IMonster& enemy, IMonsterWeapon& weaponControl,
                                                       int numberOfBullet, int delayInMilliseconds,
                                                       std::string animName, std::function<void()> onExit)
    : action(std::move(onExit)),
      _enemy(enemy),
      _weaponControl(weaponControl),
      _numberOfBullet(numberOfBullet),
      _timeDelayMiliseconds(delayInMilliseconds),
      _animName(std::move(animName)),
      visit(enemy.Host()) {}

void ShootBulletContinuousState::OnEnter() {
    visit.Begin();
    count = 0;
    // Each shot counts once, at its hit frame (the end of the attack also signals, and would count it twice).
    _enemy.SetAttackCallbacks({this, &ShootBulletContinuousState::Fire, visit}, {});
    _enemy.Host().StartCoroutine(ShootContinuous(), visit);
}

void ShootBulletContinuousState::Fire() {
    // Hits past the quota are ignored: with 3 bullets, a fourth hit signal finds count at 3 and
    // fires nothing.
    if (count >= _numberOfBullet) return;
    _weaponControl.CreateBulletFront(1, 0);
    ++count;
}

engine::Coroutine ShootBulletContinuousState::ShootContinuous() {
    // A quota of zero or less skips the loop, and the first OnUpdate then completes the state.
    while (count < _numberOfBullet) {
        _enemy.RangeAttack(_animName);
        co_await engine::NextFrame{};
    }
}

void ShootBulletContinuousState::OnUpdate() {
    _enemy.AutoAimAtHero();
    if (count >= _numberOfBullet) stateComplete = true;
}

void ShootBulletContinuousState::OnExit() {
    visit.End();
    stateComplete = false;
    if (action) action();
    count = 0;
}
