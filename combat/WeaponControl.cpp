/*
 * Turns pattern calls into rows of pooled projectiles. The fixed and timed patterns go through
 * CreateBullet, which checks the owner and passes crit and ability rights to SpawnFan;
 * CreateSecondBullet reaches SpawnFan with looser checks and another entity as shooter. SpawnFan
 * alone does the geometry. The timed patterns are coroutines started in scope_ that hold a raw
 * pointer to this gun, so they must not be started outside that scope. They ask CanFire again
 * after each wait, because the owner may have died in the meantime.
 */
#include "combat/WeaponControl.h"

#include "combat/BulletBase.h"
#include "combat/EntityBase.h"
#include "combat/SecondBullet.h"
#include "core/ObjectPool.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

WeaponControl::WeaponControl(EntityBase& owner, engine::Transform* firePoint)
    : bullet(owner.GetBullet()), bulletPosition(firePoint), entityBase(&owner), scope_(owner) {}

WeaponControl::~WeaponControl() = default;

// Falls back from the fire point to the owner's position, and to the world origin when both are
// gone.
engine::Vector3 WeaponControl::FirePoint() const {
    if (const engine::Transform* point = bulletPosition.Get()) return point->position();
    if (const EntityBase* owner = entityBase.Get()) return owner->transform().position();
    return engine::Vector3(0.0f);
}

// Asked before a pattern starts and again after each wait; a true result also means that
// entityBase is not null, which CreateBullet relies on.
bool WeaponControl::CanFire() const {
    const EntityBase* owner = entityBase.Get();
    return owner && !owner->IsDead() && owner->gameObject().activeInHierarchy() && !owner->gameObject().IsDestroying();
}

// Each further projectile lowers the damage of the whole fan by a smaller step: a count of 4 gives
// 25 + 12 + 8 = 45, returned as -45. A count of 1 or less gives 0.
int WeaponControl::GetBulletDecreaseValue(int count) {
    int sum = 0;
    for (int i = 1; i < count; ++i) sum += 25 / i;
    return -sum;
}

// Both callers make sure of a live owner and a positive count first; the owner is used here
// without a check. The row is laid out as if firing along +Z and then turned about the base point,
// so position and heading share one rotation.
template <class Init>
void WeaponControl::SpawnFan(float angle, int count, engine::Vector3 from, float radius,
                             const engine::GameObject& shotTemplate, const Init& init) {
    EntityBase* owner = entityBase.Get();
    // the fan's yaw from the owner's facing, and its row across the firing direction
    const engine::Transform* model = owner->root.Get();
    // The model root gives the facing where there is one, otherwise the owner's own transform.
    // With a facing of 30, angle 45 gives a yaw of 75, and angle 90 leaves it at 30.
    const float facing = model ? model->eulerAngles().y : owner->transform().eulerAngles().y;
    const float yaw = facing - angle + 90.0f;
    const engine::Quaternion turn = engine::math::Euler(0.0f, yaw, 0.0f);
    const engine::Vector3 base = from + engine::math::Up * firePointHeight;
    const engine::Vector3 ahead = base + engine::Vector3(0.0f, 0.0f, radius);

    for (int v = 0; v < count; ++v) {
        // Centres the row on the firing line, from +x to -x: three projectiles 0.25 apart stand at
        // 0.25, 0 and -0.25, and a single one at 0.
        const engine::Vector3 unrotated(
            ahead.x + bulletSpacing * static_cast<float>(count - 1) * 0.5f - bulletSpacing * static_cast<float>(v),
            ahead.y, ahead.z);
        const engine::Vector3 at = base + turn * (unrotated - base);
        engine::GameObject& shot = ObjectPool::Spawn(shotTemplate, at, turn, "Bullets");
        // The projectile is initialised after it has been placed and turned, so Init finds it in
        // its starting pose.
        if (BulletBase* projectile = shot.GetComponent<BulletBase>()) init(*projectile, v);
    }
}

void WeaponControl::CreateBullet(float angle, int count, engine::Vector3 from, float radius,
                                 const engine::GameObject* shotTemplate, int damageModifier, bool canCrit,
                                 bool canInstallAbility) {
    EntityBase* owner = entityBase.Get();
    // The owner read above may be null until CanFire has answered; the lambda below dereferences
    // it. A null template or an empty fan is passed over silently.
    if (count <= 0 || !shotTemplate || !CanFire()) return;
    SpawnFan(angle, count, from, radius, *shotTemplate, [&](BulletBase& projectile, int v) {
        projectile.Init(*owner, damageModifier, canCrit && v == 0, canInstallAbility && v == 0);
    });
}

void WeaponControl::CreateSecondBullet(float angle, int count, engine::Vector3 from, float radius,
                                       const engine::GameObject* shotTemplate, EntityBase& shooter,
                                       int damageModifier) {
    EntityBase* owner = entityBase.Get();
    // CanFire is not used here because it refuses a dead owner, and a monster that has just died
    // must still fire. The other conditions, present, active and not being destroyed, are repeated
    // by hand.
    if (count <= 0 || !shotTemplate || !owner) return;
    const engine::GameObject& own = owner->gameObject();
    if (!own.activeInHierarchy() || own.IsDestroying()) return;
    SpawnFan(angle, count, from, radius, *shotTemplate, [&](BulletBase& projectile, int /*v*/) {
        // A SecondBullet has its own Init that also takes the entity it is fired from. Another
        // kind of projectile gets the ordinary Init with the shooter as source; neither crits or
        // carries abilities.
        if (auto* small = dynamic_cast<SecondBullet*>(&projectile)) {
            small->Init(shooter, *owner, damageModifier, false);
        } else {
            projectile.Init(shooter, damageModifier, false, false);
        }
    });
}

void WeaponControl::CreateBulletFront(int count, int damageModifier) {
    CreateBullet(90, count, FirePoint(), firePointRadius, bullet.Get(), damageModifier, true, true);
}

// The count is per fan, so a count of 2 makes four projectiles.
void WeaponControl::CreateBulletDiagonal(int count, int damageModifier) {
    CreateBullet(45, count, FirePoint(), firePointRadius, bullet.Get(), damageModifier, false, false);
    CreateBullet(135, count, FirePoint(), firePointRadius, bullet.Get(), damageModifier, false, false);
}

void WeaponControl::CreateBulletSide(int count, int damageModifier, const engine::GameObject* sideTemplate,
                                     float sideFirePointRadius) {
    CreateBullet(0, count, FirePoint(), sideFirePointRadius, sideTemplate, damageModifier, false, false);
    CreateBullet(180, count, FirePoint(), sideFirePointRadius, sideTemplate, damageModifier, false, false);
}

void WeaponControl::CreateBulletRear(int count, int damageModifier) {
    CreateBullet(270, count, FirePoint(), firePointRadius, bullet.Get(), damageModifier, false, false);
}

// Reads the volley fields at the moment of firing. Each fan's decrease follows from its own count
// and is added to the caller's modifier: with 10 passed in, a front fan of 3 gets -37 + 10 = -27.
void WeaponControl::VolleyPass(int damageModifier) {
    if (frontBullet) {
        CreateBulletFront(frontBulletCount, GetBulletDecreaseValue(frontBulletCount) + damageModifier);
    } else {
        // Without the front upgrade a single shot still goes ahead, whatever frontBulletCount
        // holds, and its damage is not decreased.
        CreateBulletFront(1, damageModifier);
    }
    if (diagonalBullet) {
        CreateBulletDiagonal(diagonalBulletCount, GetBulletDecreaseValue(diagonalBulletCount) + damageModifier);
    }
    if (sideBullet) {
        CreateBulletSide(sideBulletCount, GetBulletDecreaseValue(sideBulletCount) + damageModifier, bullet.Get(),
                         firePointRadius);
    }
    if (rearBullet) CreateBulletRear(rearBulletCount, GetBulletDecreaseValue(rearBulletCount) + damageModifier);
}

void WeaponControl::Attack(int damageModifier) {
    if (!CanFire()) return;
    VolleyPass(damageModifier);
    // The second pass of multishot waits on real time; a single pass needs no routine.
    if (multishot) engine::StartAsync(scope_, SecondPass(this, damageModifier));
}

// The damage modifier is the one given to Attack, but the volley fields, the facing and the fire
// point are read again, so changes made during the wait show in this pass.
engine::Coroutine WeaponControl::SecondPass(WeaponControl* weapon, int damageModifier) {
    co_await engine::DelayMs{multishotDelayMs};
    if (!weapon->CanFire()) co_return;
    weapon->VolleyPass(damageModifier);
}

void WeaponControl::ShootMultipleDirection(int numberOfBullet, int timeDelayInMillisecond, std::span<const int> angle,
                                           engine::Vector3 bulletPos, const engine::GameObject* shotTemplate,
                                           bool randomDelay, int damageModifier) {
    if (angle.empty() || !CanFire()) return;
    // The angles are copied into a vector because the routine outlives this call, while the span
    // only views the caller's storage.
    engine::StartAsync(
        scope_,
        MultipleDirection(this, numberOfBullet, timeDelayInMillisecond, std::vector<int>(angle.begin(), angle.end()),
                          bulletPos, engine::Ref<const engine::GameObject>(shotTemplate), randomDelay, damageModifier));
}

engine::Coroutine WeaponControl::MultipleDirection(WeaponControl* weapon, int numberOfBullet,
                                                   int timeDelayInMillisecond, std::vector<int> angles,
                                                   engine::Vector3 bulletPos,
                                                   engine::Ref<const engine::GameObject> shot, bool randomDelay,
                                                   int damageModifier) {
    // The angles of one pass leave together and the pause comes after the pass: 2 passes over 3
    // angles make two bursts of three. The position stays fixed, but the owner's facing is read
    // for each shot, so the pattern turns with the owner.
    for (int pass = 0; pass < numberOfBullet; ++pass) {
        for (const int a : angles) {
            weapon->CreateBullet(static_cast<float>(a), 1, bulletPos, weapon->firePointRadius, shot.Get(),
                                 damageModifier, false, false);
        }
        const int wait = randomDelay ? engine::Random::Range(100, 1000) : timeDelayInMillisecond;
        co_await engine::DelayMs{wait};
        // Needed besides the scope: CanFire also refuses an owner that is dead but still active.
        if (!weapon->CanFire()) co_return;
    }
}

void WeaponControl::ShootBulletWithDelay(int count, int minDelay, int maxDelay, std::span<const int> angle,
                                         int damageModifier) {
    if (angle.empty() || !CanFire()) return;
    engine::StartAsync(scope_, WithDelay(this, count, minDelay, maxDelay, std::vector<int>(angle.begin(), angle.end()),
                                         damageModifier));
}

// Here the pause follows each projectile, not each pass: 2 passes over 3 angles give six single
// shots and six pauses. Fire point and facing are read anew for each shot, so the stream follows a
// moving owner.
engine::Coroutine WeaponControl::WithDelay(WeaponControl* weapon, int count, int minDelay, int maxDelay,
                                           std::vector<int> angles, int damageModifier) {
    for (int pass = 0; pass < count; ++pass) {
        for (const int a : angles) {
            const int pause = engine::Random::Range(minDelay, maxDelay);
            weapon->CreateBullet(static_cast<float>(a), 1, weapon->FirePoint(), weapon->firePointRadius,
                                 weapon->bullet.Get(), damageModifier, false, false);
            co_await engine::DelayMs{pause};
            if (!weapon->CanFire()) co_return;
        }
    }
}

// An empty action or breakCondition is allowed and skipped. Both are moved into the routine and
// called after this method has returned, so whatever they capture must live as long as the
// pattern.
void WeaponControl::ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int damageModifier,
                                           std::function<void()> action, std::function<bool()> breakCondition) {
    if (!CanFire()) return;
    engine::StartAsync(scope_, RandomAngle(this, count, minAngle, maxAngle, delay, damageModifier, std::move(action),
                                           std::move(breakCondition)));
}

engine::Coroutine WeaponControl::RandomAngle(WeaponControl* weapon, int count, int minAngle, int maxAngle, int delay,
                                             int damageModifier, std::function<void()> action,
                                             std::function<bool()> breakCondition) {
    for (int shot = 0; shot < count; ++shot) {
        // Tested before the first shot as well, so a condition that already holds lets nothing be
        // fired.
        if (breakCondition && breakCondition()) co_return;
        const int a = engine::Random::Range(minAngle, maxAngle);
        weapon->CreateBullet(static_cast<float>(a), 1, weapon->FirePoint(), weapon->firePointRadius,
                             weapon->bullet.Get(), damageModifier, false, false);
        // Runs right after the shot and before the pause, so its effects are in place when the
        // condition is next asked.
        if (action) action();
        co_await engine::DelayMs{delay};
        if (!weapon->CanFire()) co_return;
    }
}
