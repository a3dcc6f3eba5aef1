#pragma once
// The gun of a monster as its AI states use it, over the monster base's WeaponControl.

#include "combat/IMonsterWeapon.h"
#include "engine/core/Object.h"

class EnemyBase;

class EnemyBaseWeapon : public IMonsterWeapon {
public:
    explicit EnemyBaseWeapon(EnemyBase& enemy) : enemy(&enemy) {}

    void ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond, const std::vector<int>& angles,
                                const engine::Vector3& bulletPos, const engine::GameObject* bulletTemplate,
                                bool randomDelay, int damageModifier) override;
    void CreateBulletFront(int count, int damageModifier) override;
    void ShootBulletWithDelay(int count, int minDelay, int maxDelay, const std::vector<int>& angles,
                              int damageModifier) override;
    void ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int damageModifier,
                                Callback afterEachBullet, BreakCondition breakCondition) override;

private:
    engine::Ref<EnemyBase> enemy;  // its gun is rebuilt at every set-up: read it at each call
};
