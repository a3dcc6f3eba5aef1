/*
 * Passes the shot orders of AI states on to the WeaponControl that the monster holds at that
 * moment. Each method looks the gun up again through GunOf and keeps no pointer to it, so a
 * replaced gun is picked up by the next order; without a gun the order does nothing.
 */
#include "enemies/EnemyBaseWeapon.h"

#include "combat/EnemyBase.h"
#include "combat/WeaponControl.h"

namespace {
// Null stands both for a monster that is gone and for one without a gun, so callers need a single
// test.
WeaponControl* GunOf(EnemyBase* enemy) { return enemy ? enemy->weaponControl.get() : nullptr; }
}  // namespace

void EnemyBaseWeapon::ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond,
                                             const std::vector<int>& angles, const engine::Vector3& bulletPos,
                                             const engine::GameObject* bulletTemplate, bool randomDelay,
                                             int damageModifier) {
    if (WeaponControl* gun = GunOf(enemy.Get()))
        gun->ShootMultipleDirection(numberOfBullet, timeDelayInMillisecond, angles, bulletPos, bulletTemplate,
                                    randomDelay, damageModifier);
}

void EnemyBaseWeapon::CreateBulletFront(int count, int damageModifier) {
    if (WeaponControl* gun = GunOf(enemy.Get())) gun->CreateBulletFront(count, damageModifier);
}

void EnemyBaseWeapon::ShootBulletWithDelay(int count, int minDelay, int maxDelay, const std::vector<int>& angles,
                                           int damageModifier) {
    if (WeaponControl* gun = GunOf(enemy.Get()))
        gun->ShootBulletWithDelay(count, minDelay, maxDelay, angles, damageModifier);
}

void EnemyBaseWeapon::ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int damageModifier,
                                             Callback afterEachBullet, BreakCondition breakCondition) {
    WeaponControl* gun = GunOf(enemy.Get());
    // Neither callback is called on this path, so a state must not wait for afterEachBullet as its
    // only way on.
    if (!gun) return;
    // Calling an empty std::function throws, so the wrapper lets the gun call back after each
    // bullet even when the state gave no callback; breakCondition is passed on as it came.
    gun->ShootBulletRandomAngle(
        count, minAngle, maxAngle, delay, damageModifier,
        [after = std::move(afterEachBullet)] {
            if (after) after();
        },
        std::move(breakCondition));
}
