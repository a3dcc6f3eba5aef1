#pragma once
// The gun of a monster as the attack states use it (the monster base answers with its WeaponControl): the timed
// fire patterns of its volleys. Angles are whole degrees against the monster's facing (90 straight ahead, 0 to its
// right, 180 to its left). The patterns are the gun's own: once started they run on in real time and end with their
// shooter, whatever the state does meanwhile.

#include "engine/core/Delegate.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
}

class IMonsterWeapon {
public:
    using Callback = engine::Delegate<void()>;
    using BreakCondition = std::function<bool()>;

    virtual ~IMonsterWeapon() = default;

    // `numberOfBullet` passes over `angles` from a fixed point, `timeDelayInMillisecond` apart (or a random pause
    // when `randomDelay`), with the given projectile template (nothing without one).
    virtual void ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond, const std::vector<int>& angles,
                                        const engine::Vector3& bulletPos, const engine::GameObject* bulletTemplate,
                                        bool randomDelay, int damageModifier) = 0;
    // One fan of `count` projectiles straight ahead with the monster's own template.
    virtual void CreateBulletFront(int count, int damageModifier) = 0;
    // `count` passes over `angles`, one projectile each with a random pause in [minDelay, maxDelay) ms after it.
    virtual void ShootBulletWithDelay(int count, int minDelay, int maxDelay, const std::vector<int>& angles,
                                      int damageModifier) = 0;
    // Up to `count` shots at random angles in [minAngle, maxAngle), `delay` ms apart; `afterEachBullet` runs after
    // each one; the pattern stops before a shot when `breakCondition` (if any) answers true.
    virtual void ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int damageModifier,
                                        Callback afterEachBullet, BreakCondition breakCondition) = 0;
};
