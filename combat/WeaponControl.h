#pragma once
// The gun of an entity, a plain object its owner creates at set-up: it spawns projectiles (pool "Bullets") from the
// owner's fire point in fixed patterns and initialises each through BulletBase::Init. The hero's volley is a front
// fan plus the optional diagonal, side and rear fans, fired twice 100 ms apart with multishot; the timed patterns of
// the monster AI fire passes over angle lists, shots with random pauses and shots at random angles, on real time.
//
// A pattern angle is measured against the owner's facing: the projectile's yaw is the model root's yaw - angle +
// 90, so 90 is straight ahead, 0 to the right, 180 to the left, 270 behind. A fan is a row of parallel projectiles
// across the firing direction, centred on the fire point and firePointRadius ahead of it; only its first one (on
// the right of the row) may crit or carry the owner's abilities.
//
// Every timed pattern and volley ends when its owner dies, is parked or destroyed, or when this gun is replaced:
// nothing is fired from a dead or parked owner.

#include "engine/core/Object.h"
#include "engine/core/Scope.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class EntityBase;
namespace engine {
class Coroutine;
class GameObject;
class Transform;
}  // namespace engine

class WeaponControl {
public:
    // Reads the owner's projectile template once (GetBullet).
    WeaponControl(EntityBase& entityBase, engine::Transform* bulletPosition);
    ~WeaponControl();
    WeaponControl(const WeaponControl&) = delete;
    WeaponControl& operator=(const WeaponControl&) = delete;

    engine::Ref<const engine::GameObject> bullet;   // the owner's template
    engine::Ref<engine::Transform> bulletPosition;  // the fire point
    engine::Ref<EntityBase> entityBase;             // the owner
    float bulletSpacing = 0.25f;                    // between neighbours of a fan
    float firePointRadius = 0.15f;                  // how far ahead of the fire point projectiles appear
    float firePointHeight = 0;
    // The hero's volley, set by its recalculation.
    bool multishot = false;
    bool frontBullet = false;
    int frontBulletCount = 0;
    bool diagonalBullet = false;
    int diagonalBulletCount = 0;
    bool sideBullet = false;
    int sideBulletCount = 0;
    bool rearBullet = false;
    int rearBulletCount = 0;

    static constexpr int multishotDelayMs = 100;

    // The hero's volley (and the clone's). Without multishot it is fired at once; with it the second pass follows
    // 100 ms of real time later, reading the fire point again.
    void Attack(int damageModifier);
    // A fan straight ahead with the owner's template; its first projectile may crit and carries abilities.
    void CreateBulletFront(int count, int damageModifier);
    // Fans at 45 and at 135.
    void CreateBulletDiagonal(int count, int damageModifier);
    // Fans at 0 and at 180 with the given template and radius.
    void CreateBulletSide(int count, int damageModifier, const engine::GameObject* sideTemplate,
                          float sideFirePointRadius);
    // A fan at 270.
    void CreateBulletRear(int count, int damageModifier);
    // `numberOfBullet` passes over the angles from a fixed position, waiting `timeDelayInMillisecond` (or a random
    // 100 .. 999 ms) after each pass.
    void ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond, std::span<const int> angle,
                                engine::Vector3 bulletPos, const engine::GameObject* shotTemplate, bool randomDelay,
                                int damageModifier);
    // `count` passes over the angles, one projectile from the fire point per angle, each followed by a random pause
    // in [minDelay, maxDelay) ms.
    void ShootBulletWithDelay(int count, int minDelay, int maxDelay, std::span<const int> angle, int damageModifier);
    // Up to `count` shots at random angles in [minAngle, maxAngle), `delay` ms apart, until the condition answers
    // true; the action runs after each shot.
    void ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int damageModifier,
                                std::function<void()> action, std::function<bool()> breakCondition);
    // The damage modifier of a fan of `count`: -(25/1 + 25/2 + ... + 25/(count - 1)), integer quotients.
    [[nodiscard]] static int GetBulletDecreaseValue(int count);

    // One fan (the building block of every pattern).
    void CreateBullet(float angle, int count, engine::Vector3 from, float radius,
                      const engine::GameObject* shotTemplate, int damageModifier, bool canCrit, bool canInstallAbility);

    // One fan of small secondary projectiles (SecondBullet) fired from this gun's owner for another entity: they
    // deal `shooter`'s projectile damage, count as its shots and pass through the owner. The holy touch and the
    // death nova fire them from a monster for the hero, the death nova from a monster that has just died (dead but
    // not yet parked).
    void CreateSecondBullet(float angle, int count, engine::Vector3 from, float radius,
                            const engine::GameObject* shotTemplate, EntityBase& shooter, int damageModifier);

    // The fire point's position now (the owner's when the fire point is gone).
    [[nodiscard]] engine::Vector3 FirePoint() const;
    // Whether the owner can still fire: alive, not dead, not parked.
    [[nodiscard]] bool CanFire() const;

private:
    // Spawns a fan's projectiles in place (pool "Bullets") and hands each with its index to `init` (defined and
    // used in the .cpp only).
    template <class Init>
    void SpawnFan(float angle, int count, engine::Vector3 from, float radius, const engine::GameObject& shotTemplate,
                  const Init& init);
    void VolleyPass(int damageModifier);
    static engine::Coroutine SecondPass(WeaponControl* weapon, int damageModifier);
    static engine::Coroutine MultipleDirection(WeaponControl* weapon, int numberOfBullet, int timeDelayInMillisecond,
                                               std::vector<int> angles, engine::Vector3 bulletPos,
                                               engine::Ref<const engine::GameObject> shot, bool randomDelay,
                                               int damageModifier);
    static engine::Coroutine WithDelay(WeaponControl* weapon, int count, int minDelay, int maxDelay,
                                       std::vector<int> angles, int damageModifier);
    static engine::Coroutine RandomAngle(WeaponControl* weapon, int count, int minAngle, int maxAngle, int delay,
                                         int damageModifier, std::function<void()> action,
                                         std::function<bool()> breakCondition);

    // Every volley and pattern runs in it: they end with the owner's life and with this gun.
    engine::Scope scope_;
};
