/*
 * Gives monster behaviour code one surface for acting on an EnemyBase: movement, aiming, attacks,
 * visibility, death and spawning. Most calls pass straight to the enemy, while others reach for
 * the pool, the navigation mesh, physics or the camera. Where the hero or an optional component is
 * absent, a call falls back to a neutral result instead of failing. The attack handlers are
 * remembered here so that they can be replaced later.
 */
#include "enemies/EnemyBaseMonster.h"

#include "combat/CameraController.h"
#include "combat/CharacterAnimationController.h"
#include "combat/EnemyBase.h"
#include "combat/MeleeDetection.h"
#include "combat/MeteorBullet.h"
#include "combat/Target.h"
#include "core/GameMaster.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

#include <string>

EnemyBaseMonster::EnemyBaseMonster(EnemyBase& enemy) : enemy(enemy), weapon(enemy) {}

engine::Behaviour& EnemyBaseMonster::Host() { return enemy; }

bool EnemyBaseMonster::IsDead() const { return enemy.IsDead(); }
bool EnemyBaseMonster::IsFreezing() const { return enemy.isFreezing; }
bool EnemyBaseMonster::IsBoss() const { return enemy.isBoss; }
void EnemyBaseMonster::SetInvincible(bool value) { enemy.invincible = value; }
std::uint32_t EnemyBaseMonster::ObstacleMask() const { return enemy.obstacleMask; }

bool EnemyBaseMonster::HasHero() const { return enemy.Hero() != nullptr; }
bool EnemyBaseMonster::IsHeroDead() const { return enemy.IsHeroDead(); }
engine::Vector3 EnemyBaseMonster::HeroPosition() const {
    const EntityBase* hero = enemy.Hero();
    // With no hero the monster's own position is returned, so a distance comes out as 0 and a
    // direction as a zero vector. Check HasHero first where that would look like a hero within
    // reach.
    return hero ? hero->transform().position() : Position();
}

engine::Vector3 EnemyBaseMonster::Position() const { return enemy.transform().position(); }
void EnemyBaseMonster::SetPosition(const engine::Vector3& position) { enemy.transform().SetPosition(position); }
void EnemyBaseMonster::Translate(const engine::Vector3& delta) {
    // World axes make a delta mean the same whichever way the monster faces; in local space its
    // yaw would turn the step.
    enemy.transform().Translate(delta, engine::Space::World);
}
void EnemyBaseMonster::Move(const engine::Vector3& target, float speed, std::string_view animName) {
    enemy.Move(target, speed, animName);
}
float EnemyBaseMonster::CheckDistanceWithTarget(const engine::Vector3& point) const {
    return enemy.CheckDistanceWithTarget(point);
}
// The point is stored on the enemy, not here, so the enemy's own code and the behaviours share one
// destination.
engine::Vector3 EnemyBaseMonster::RandomDestination() const { return enemy.randomDestination; }
void EnemyBaseMonster::SetRandomDestination(const engine::Vector3& point) { enemy.randomDestination = point; }
void EnemyBaseMonster::Jump(const engine::AnimationCurve& curve, const engine::Vector3& startPos,
                            const engine::Vector3& targetPos, float time, bool rotateTowardPoint,
                            std::string_view particleLanding, const Callback& onLanded) {
    // The lambda holds its own copy of the callback, because the landing comes after the caller's
    // reference may have ended. The check inside lets callers pass an empty callback when they
    // have nothing to do on landing.
    enemy.Jump(curve, startPos, targetPos, time, rotateTowardPoint, particleLanding, [onLanded] {
        if (onLanded) onLanded();
    });
}

void EnemyBaseMonster::FollowPath(const engine::Vector3& target, float speed, const Action& fallback,
                                  std::string_view animName) {
    enemy.FollowPath(target, speed, fallback, animName);
}
bool EnemyBaseMonster::IsPathBlocked(const engine::Vector3& direction, std::uint32_t mask, float range) const {
    return enemy.IsPathBlocked(direction, mask, range);
}
// The maximum comes before the minimum, and both are floats, so swapped arguments still compile.
engine::Vector3 EnemyBaseMonster::GetRandomPoint(const engine::Vector3& center, float maxDistance, float minDistance) {
    return enemy.GetRandomPoint(center, maxDistance, minDistance);
}
std::optional<engine::Vector3> EnemyBaseMonster::NearestWalkablePoint(const engine::Vector3& point,
                                                                      float maxDistance) const {
    engine::NavMeshHit hit;
    // `hit` is read only after a successful sample; no walkable point within maxDistance becomes
    // nullopt, which the caller has to handle before moving there.
    if (!engine::NavMesh::SamplePosition(point, hit, maxDistance, engine::NavMesh::allAreas)) return std::nullopt;
    return hit.position;
}

engine::Vector3 EnemyBaseMonster::Forward() const { return enemy.Forward(); }
void EnemyBaseMonster::RotateTowardPoint(const engine::Vector3& direction) { enemy.RotateTowardPoint(direction); }
void EnemyBaseMonster::SetYaw(float degrees) { enemy.SetYaw(degrees); }
void EnemyBaseMonster::AutoAimAtHero() {
    // Without a hero the monster keeps its present facing.
    if (const EntityBase* hero = enemy.Hero()) enemy.AutoAim(*hero);
}
void EnemyBaseMonster::BounceWall(std::uint32_t mask, int rayCount) { enemy.BounceWall(mask, rayCount); }

void EnemyBaseMonster::PlayAnimation(std::string_view animName) { enemy.PlayAnimation(animName); }
float EnemyBaseMonster::AnimationLength() const {
    const CharacterAnimationController* glue = enemy.characterAnimationController.Get();
    // A length of 0 means there is no animation controller, so a caller that waits for this long
    // does not wait at all.
    return glue ? glue->GetAnimationLength() : 0.0f;
}
void EnemyBaseMonster::Idle() { enemy.Idle(); }

void EnemyBaseMonster::SetAttackCallbacks(Callback onAttack, Callback onComplete) {
    // The old handlers are removed through the stored copies before those are overwritten;
    // afterwards there would be nothing left to remove them by. An empty callback just clears its
    // slot: after handlers A and B, passing an empty one and C removes both and adds only C for
    // completion. Behaviours that attack in turn can therefore each set their own pair without the
    // earlier ones still firing.
    if (attackHandler) enemy.onAttackCallback.Remove(attackHandler);
    if (completeHandler) enemy.onCompleteAttackCallback.Remove(completeHandler);
    attackHandler = std::move(onAttack);
    completeHandler = std::move(onComplete);
    if (attackHandler) enemy.onAttackCallback.Add(attackHandler);
    if (completeHandler) enemy.onCompleteAttackCallback.Add(completeHandler);
}
void EnemyBaseMonster::RangeAttack(std::string_view animName) { enemy.RangeAttack(animName); }
const engine::GameObject* EnemyBaseMonster::GetBullet() const { return enemy.GetBullet(); }
const engine::GameObject* EnemyBaseMonster::BulletTemplate(std::string_view bulletName) const {
    // Looked up by name alone, so the result does not depend on this enemy, unlike GetBullet,
    // which asks the enemy for its bullet.
    return EntityBase::GetBulletByName(bulletName);
}
engine::Vector3 EnemyBaseMonster::FirePosition() const {
    if (const engine::GameObject* point = enemy.bulletPosition.Get()) return point->transform().position();
    // An enemy without a fire point shoots from its own position.
    return Position();
}
bool EnemyBaseMonster::SetMeleeDetectionEnabled(bool enabled) {
    MeleeDetection* detector = enemy.gameObject().GetComponentInChildren<MeleeDetection>(true);
    // False tells the caller that this monster has no melee detector. A detector without a sphere
    // collider is still switched and counts as success.
    if (!detector) return false;
    // the collider too, so a hero already standing in reach counts as entering
    if (engine::SphereCollider* reach = detector->GetComponent<engine::SphereCollider>()) reach->SetEnabled(enabled);
    detector->SetEnabled(enabled);
    return true;
}
void EnemyBaseMonster::DrawLine(int reflectionTime, float maxLength) { enemy.DrawLine(reflectionTime, maxLength); }
void EnemyBaseMonster::DisposeLine() { enemy.DisposeLine(); }
bool EnemyBaseMonster::StrikeHeroAround(const engine::Vector3& point, float radius) {
    // The first collider tagged "Player" settles the result, so a hero with several colliders in
    // the sphere takes at most one blow per call. The tag is tested on the collider's own object,
    // but the entity is searched for up through its parents, since the collider may sit on a
    // child. A hero who is already dead gives false and takes no damage.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(point, radius)) {
        if (!collider->gameObject().CompareTag("Player")) continue;
        EntityBase* hero = collider->gameObject().GetComponentInParent<EntityBase>(true);
        if (!hero || hero->IsDead()) return false;
        enemy.DealDamage(*hero, HitSource::Body, HitType::Normal);
        return true;
    }
    return false;
}
void EnemyBaseMonster::ShakeCamera(float amplitude) {
    if (CameraController* camera = GameMaster::cameraController.Get()) camera->Shake(amplitude);
}

// The trigger collider, visibility and targeting are separate switches, and none of these methods
// calls another. A behaviour that takes the monster out of play must set each one it needs and
// restore each one afterwards.
void EnemyBaseMonster::SetTriggerColliderEnabled(bool enabled) {
    if (engine::CapsuleCollider* trigger = enemy.triggerCollider.Get()) trigger->SetEnabled(enabled);
}
void EnemyBaseMonster::SetVisible(bool visible) { enemy.isVisible = visible; }
void EnemyBaseMonster::SetTargetable(bool targetable) {
    if (targetable) {
        // Target keeps the list of what can be aimed at; leaving it does not touch the monster's
        // collider or health.
        Target::Subscribe(enemy);
    } else {
        Target::Unsubscribe(enemy);
    }
}
void EnemyBaseMonster::SetActiveHpSlider(bool active) { enemy.SetActiveHpSlider(active); }

void EnemyBaseMonster::Dead(bool playAnim) { enemy.Dead(playAnim); }
// This only adds. Unlike SetAttackCallbacks it keeps no copy to remove the callback by, so
// register once per monster life rather than on each entry to a state.
void EnemyBaseMonster::AddBeforeDeadCallback(Callback callback) { enemy.beforeDeadCallback.Add(std::move(callback)); }

void EnemyBaseMonster::SpawnCreep(const engine::GameObject& creepTemplate, const engine::Vector3& point, int id,
                                  const Action& action) {
    enemy.SpawnCreep(creepTemplate, point, id, action);
}
engine::LifeRef<engine::GameObject> EnemyBaseMonster::SpawnParticle(std::string_view name,
                                                                    const engine::Vector3& position,
                                                                    const engine::Quaternion& rotation) {
    // The LifeRef can become empty once the particle object is gone, so test it before each later
    // use.
    return EnemyBase::SpawnParticle(name, position, rotation);
}
engine::LifeRef<engine::GameObject> EnemyBaseMonster::SpawnObject(const engine::GameObject& objectTemplate,
                                                                  const engine::Vector3& position,
                                                                  const engine::Quaternion& rotation,
                                                                  std::string_view group) {
    return &ObjectPool::Spawn(objectTemplate, position, rotation, std::string(group));
}
void EnemyBaseMonster::DropMeteor(const engine::GameObject& meteorTemplate, const engine::Vector3& position,
                                  Callback onLanded) {
    engine::GameObject& object =
        ObjectPool::Spawn(meteorTemplate, position, engine::math::Identity(), std::string("Bullets"));
    MeteorBullet* meteor = object.GetComponent<MeteorBullet>();
    // A template without a MeteorBullet goes straight back to the pool, and onLanded is then not
    // called, so nothing essential should wait for it alone.
    if (!meteor) {
        ObjectPool::Despawn(object);
        return;
    }
    meteor->Init(enemy, 0, false, false);
    // Assigned even when empty, so a reused meteor cannot run the callback of an earlier drop.
    meteor->callback = std::move(onLanded);
}

float EnemyBaseMonster::DeltaTime() const { return engine::Time::deltaTime(); }
// The argument types choose the overload: RandomRange(0, 3) draws an int and RandomRange(0.0f,
// 3.0f) a float, while mixing the two is ambiguous and does not compile.
int EnemyBaseMonster::RandomRange(int min, int max) { return engine::Random::Range(min, max); }
float EnemyBaseMonster::RandomRange(float min, float max) { return engine::Random::Range(min, max); }
