/*
 * Supplies the steps a projectile subclass combines into a flight. Init copies the shooter's
 * damage and values, and the later steps read that copy, going back to the live shooter only to
 * fly home to it and to name it as the attacker. CheckCollision sweeps from lastPosition and hands
 * the nearest entity or obstacle to the subclass; for an obstacle it also stores the contact,
 * which BounceWall uses and clears. ShootForward does not advance lastPosition, so moving the
 * start of the next sweep along is left to the caller.
 */
#include "combat/BulletBase.h"

#include "combat/CameraController.h"
#include "combat/CombatHooks.h"
#include "combat/DamagePipeline.h"
#include "combat/EntityBase.h"
#include "core/GameMaster.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
// The monster an object of the run's list is, when it is one.
EntityBase* MonsterOf(const engine::GameObject& object) { return object.GetComponent<EntityBase>(); }

bool Contains(const std::vector<engine::LifeRef<engine::GameObject>>& list, const engine::GameObject& object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.Get() == &object; });
}

// value + percent x value / 100 in 64-bit integers, truncating, kept within int.
std::int64_t AddPercent(std::int64_t value, std::int64_t percent) {
    // Multiplying before dividing keeps small shares: 10 percent of 15 is 150 / 100 = 1, giving
    // 16. A negative percent truncates toward zero as well, so -10 percent of 15 gives 14.
    const std::int64_t sum = value + percent * value / 100;
    return std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
}  // namespace

void BulletBase::Awake() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
    blockLayer = engine::Layers::GetMask({"Obstacle", "Water", "Wall"});
    hits_.reserve(8);
    listDamaged.reserve(32);  // a piercing flight's victims (a crowded room's), kept from one flight to the next
}

// A further value that steers a flight has to be copied here as well as declared in ShooterValues,
// or each flight sees its default.
BulletBase::ShooterValues BulletBase::Capture(const EntityBase& source) {
    const Stats& s = source.stats;
    const AbilityStats& a = source.abilityStats;
    ShooterValues v;
    v.critChancePercent = s.critChancePercent.baseValue;
    v.critDamagePercent = s.critDamagePercent.baseValue;
    v.kinds = DamagePipeline::KindCells::Of(s);
    v.bounceWall = a.bounceWall;
    v.bounceTime = a.bounceTime;
    v.piercingShot = a.piercingShot;
    v.headshot = a.headshot;
    v.ricochet = a.ricochet;
    v.ricochetTime = a.ricochetTime;
    v.reboundHitDmgReducePercent = s.reboundHitDmgReducePercent.baseValue;
    v.bulletEjectDmgReducePercent = s.bulletEjectDmgReducePercent.baseValue;
    v.ricochetDmgReducePercent = s.ricochetDmgReducePercent.baseValue;
    v.returnBullet = s.returnBullet.baseValue;
    v.weaponReturnDamage = s.weaponReturnDamage.baseValue;
    v.killMonsterLessHp = s.killMonsterLessHp.baseValue;
    v.killMonsterLessHpPercent = s.killMonsterLessHpPercent.baseValue;
    v.targetLayerMask = source.targetLayerMask;
    v.obstacleMask = source.obstacleMask;
    return v;
}

int BulletBase::GetDamageFromSource(EntityBase& source) {
    return source.CalculateDamage(HitInfo{&source, source.isFly, HitSource::Bullet});
}

void BulletBase::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    damageModifier = modifier;
    sourceDamage = &source;
    damage = GetDamageFromSource(source);
    shooter = Capture(source);
    // The first sweep starts here, so the projectile has to stand at its launch point before Init
    // is called.
    lastPosition = transform().position();
    canCrit = crit;
    canInstallAbility = installAbility;
    // every per-flight field starts clean
    critDamage = 0;
    // A pooled projectile still carries the state of its last flight, so a new per-flight field
    // needs its reset here too.
    isReturning = false;
    canReturn = true;
    listDamaged.clear();
    hasObstacleContact_ = false;
}

void BulletBase::ShootForward() {
    engine::Transform& own = transform();
    own.SetPosition(own.position() + own.forward() * engine::Time::deltaTime() * Speed());
}

bool BulletBase::StartsInside(const engine::RaycastHit& hit) {
    // Both tests are needed: a hit at distance 0 that has a real point still counts as a contact
    // and gets its effect.
    return hit.distance == 0.0f && hit.point == engine::Vector3(0.0f);
}

void BulletBase::SpawnEffect(const engine::GameObject* effect, engine::Vector3 at) const {
    if (!effect) return;
    ObjectPool::Spawn(*effect, at, engine::math::Identity(), "Particles");
}

void BulletBase::CheckCollision(std::uint32_t layer, engine::Vector3 sweepDir) {
    const engine::BoxCollider* box = boxCollider.Get();
    // Half extents would be size / 2, so a quarter sweeps a box half as wide as the collider: a
    // width of 0.4 gives 0.1 to each side, 0.2 in all. Without a collider the box is 0.1 wide.
    const engine::Vector3 halfExtents = box ? box->size() / 4.0f : engine::Vector3(0.05f);
    // The same product as the step in ShootForward, so the sweep covers one frame's flight: speed
    // 12 at 0.02 s tests 0.24 units.
    const float reach = engine::Time::deltaTime() * Speed();
    engine::Physics::BoxCastNonAlloc(lastPosition, halfExtents, sweepDir, hits_, engine::math::Identity(), reach,
                                     layer);
    // nearest first: a wall in front shields what stands behind it
    for (const engine::RaycastHit& hit : hits_) {
        engine::Transform* struck = hit.transform();
        if (!struck) continue;
        // The collider may sit on a child of the entity, so the search goes up through the
        // parents.
        if (EntityBase* entity = struck->gameObject().GetComponentInParent<EntityBase>(true)) {
            if (!StartsInside(hit)) {
                const engine::Vector3 at = entity->transform().position();
                SpawnEffect(CombatHooks::HitParticle(), {at.x, 0.5f, at.z});
            }
            CombatHooks::PlaySound(EntityBase::onHitSoundId());
            // The return below ends the sweep at its first entity, so one call delivers at most
            // one hit, even when several stand in line.
            OnEntityCollision(*entity);
            return;
        }
        // A hit that belongs to no entity and lacks this tag is passed over, and the next one in
        // order is tried.
        if (struck->gameObject().CompareTag("Obstacle")) {
            // This is the projectile's centre at contact, not the point on the surface: from z = 2
            // along +z with a distance of 0.3 it is z = 2.3.
            obstacleContact_ = lastPosition + engine::math::Normalized(sweepDir) * hit.distance;
            obstacleNormal_ = hit.normal;
            // Set before the callback, so that a BounceWall called from there can already use the
            // contact.
            hasObstacleContact_ = true;
            if (!StartsInside(hit)) SpawnEffect(CombatHooks::HitElement(), hit.point);
            OnObstacleCollision(hit.point);
            return;
        }
    }
}

// Does not count the turns; comparing them with bounceTime is the caller's task.
bool BulletBase::BounceWall(const std::function<void()>& action) {
    engine::Transform& own = transform();
    const engine::Vector3 forward = own.forward();
    engine::RaycastHit hit;
    engine::Vector3 normal{0.0f};
    if (engine::Physics::Raycast(lastPosition, forward, hit, bounceReach + engine::Time::deltaTime() * Speed(),
                                 shooter.obstacleMask)) {
        normal = hit.normal;
    } else if (hasObstacleContact_) {
        // the centre ray slipped past the edge the box met: turn on the surface the sweep found
        normal = obstacleNormal_;
    }
    // Flattening keeps the flight level. A surface facing straight up or down loses its whole
    // normal here and is then handled like no surface at all.
    normal.y = 0;
    if (normal == engine::Vector3(0.0f)) {
        Recycle();
        return false;
    }
    // The flattened normal may be shorter than 1, and the reflection needs a unit vector. A
    // heading of (0.6, 0, 0.8) against the normal (0, 0, -1) leaves as (0.6, 0, -0.8).
    const engine::Vector3 reflected = engine::math::Reflect(forward, engine::math::Normalized(normal));
    own.SetEulerAngles({0.0f, engine::math::YawOf(reflected.x, reflected.z), 0.0f});
    // this frame's step may have carried it into the wall: it turns where it touched
    if (hasObstacleContact_) own.SetPosition(obstacleContact_);
    // The next sweep has to start from the turning point; from the old start it would test a path
    // the projectile never flew.
    lastPosition = own.position();
    hasObstacleContact_ = false;
    if (action) action();
    return true;
}

EntityBase* BulletBase::FindNearestEnemyToRicochet(
    const engine::GameObject& origin, float smallestDistance,
    const std::vector<engine::LifeRef<engine::GameObject>>& listRicochet) const {
    EntityBase* nearest = nullptr;
    float best = smallestDistance;
    const engine::Vector3 from = origin.transform().position();
    for (const auto& entry : CombatHooks::ListMonster()) {
        const engine::GameObject* object = entry.Get();
        if (!object || object == &origin || Contains(listRicochet, *object)) continue;
        EntityBase* monster = MonsterOf(*object);
        if (!monster || monster->IsDead()) continue;
        const float distance = engine::math::Distance(from, object->transform().position());
        // The strict comparison leaves out a monster at exactly the limit, and of two equally near
        // ones the first in the list wins.
        if (distance < best) {
            best = distance;
            nearest = monster;
        }
    }
    return nearest;
}

void BulletBase::Ricochet(EntityBase* currentTarget, std::vector<engine::LifeRef<engine::GameObject>>& listRicochet,
                          const std::function<void()>& action, const std::function<void()>& noEnemyCallback) {
    if (!currentTarget) return;
    EntityBase* next = FindNearestEnemyToRicochet(currentTarget->gameObject(), ricochetRange, listRicochet);
    // Entered even when no next monster was found. The search above does not need it in the list,
    // as it skips its origin itself.
    listRicochet.emplace_back(&currentTarget->gameObject());
    if (!next) {
        if (noEnemyCallback) noEnemyCallback();
        return;
    }
    // Listing the next monster at once keeps later jumps from coming back to it. After a jump from
    // A to B the list holds both; the jump from B adds B again, which does not change the lookup.
    listRicochet.emplace_back(&next->gameObject());
    engine::Transform& own = transform();
    const float height = own.position().y;
    const engine::Vector3 onVictim = currentTarget->transform().position();
    own.SetPosition({onVictim.x, height, onVictim.z});
    const engine::Vector3 toward = next->transform().position();
    // Aiming at the projectile's own height keeps the new heading level whatever the height of the
    // next monster's origin.
    own.LookAt(engine::Vector3(toward.x, height, toward.z));
    if (action) action();
}

void BulletBase::ReturnToSource(float distanceToRecycle) {
    EntityBase* source = sourceDamage.Get();
    if (!source) {
        Recycle();
        return;
    }
    engine::Transform& own = transform();
    const engine::Vector3 at = source->transform().position();
    own.LookAt(engine::Vector3(at.x, own.position().y, at.z));
    // This distance includes the height difference, while the heading stays level, so
    // distanceToRecycle has to be larger than the height gap to be reached.
    if (engine::math::Distance(own.position(), at) < distanceToRecycle) Recycle();
}

void BulletBase::Rotate(engine::Vector3 dirRotate) {
    if (!rotate) return;
    if (engine::Transform* model = root.Get()) model->Rotate(dirRotate * engine::Time::deltaTime() * RotateSpeed());
}

// The percents chain, they are not summed: damage 100 with modifier -10 gives 90, ricochet -30
// gives 63, pierce -33 takes off 20 and gives 43.
int BulletBase::GetFinalDamage(int ricochetReduce, int pierceRedce, int reboundReduce) const {
    std::int64_t d = damage;
    d = AddPercent(d, damageModifier);
    d = AddPercent(d, ricochetReduce);
    d = AddPercent(d, pierceRedce);
    d = AddPercent(d, reboundReduce);
    return static_cast<int>(d);
}

void BulletBase::DealDamage(EntityBase& entity, int dmg) {
    // Drawn before any test, so each delivered hit uses one roll whether or not it can be
    // critical.
    const float roll = DamagePipeline::Roll();
    if (canInstallAbility) {
        // The bonus joins before the critical step, so CritAmount works on the raised amount. The
        // sum is 64-bit and clamped, as two large ints could overflow.
        const std::int64_t sum =
            static_cast<std::int64_t>(dmg) + DamagePipeline::TargetKindBonus(shooter.kinds, entity);
        dmg = static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    EntityBase* attacker = sourceDamage.Get();
    if (canCrit && DamagePipeline::IsCritical(roll, shooter.critChancePercent)) {
        critDamage = EntityBase::CritAmount(dmg, shooter.critDamagePercent);
        entity.TakeDamage(critDamage, HitSource::Bullet, HitType::Critical, attacker, true);
        if (CameraController* camera = GameMaster::cameraController.Get()) camera->Shake(critShake);
        return;
    }
    entity.TakeDamage(dmg, HitSource::Bullet, HitType::Normal, attacker, true);
}

void BulletBase::Knockback(EntityBase& entity, float knockBackForce) {
    if (entity.IsDead() || entity.invincible || shooter.piercingShot == 1) return;
    blockLayer = engine::Layers::GetMask({"Obstacle", "Water", "Wall"});
    engine::Vector3 away = engine::math::Normalized(entity.transform().position() - transform().position());
    away.y = 0;
    if (entity.moveType != MoveType::Moveable) return;
    if (entity.unitType == UnitType::MiniBoss || entity.unitType == UnitType::Boss) return;
    if (!entity.IsMonster()) return;
    if (entity.IsPathBlocked(away, blockLayer, knockbackClearance)) return;
    // The fixed step, not the frame time, scales the push, so one hit moves a monster equally far
    // at any frame rate: force 5 at a step of 0.02 s gives at most 0.1 units.
    entity.transform().Translate(away * knockBackForce * engine::Time::fixedDeltaTime(), engine::Space::World);
}

void BulletBase::Recycle() {
    // Cleared before the object goes back, or its next flight could draw a streak from the place
    // where this one ended.
    if (engine::TrailRenderer* path = trail.Get()) path->Clear();
    ObjectPool::Despawn(gameObject());
}
