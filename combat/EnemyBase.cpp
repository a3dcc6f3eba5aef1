/*
 * Carries one monster from spawn to death. InitStats supplies health and bullet id; OnInit drops
 * what an earlier life left, and its call to Initiallize rebuilds the controls and hooks the
 * animation event. Movement works frame by frame: FollowPath asks FindPath for corners, and Move
 * turns the model root and shifts the monster's own transform. A ranged attack runs from
 * RangeAttack through the animation event to Shoot and the callbacks. isDead and isFreezing are
 * shared gates that hold back movement and attacks. DeathRoutine takes the monster out of the
 * fight, then hands its object back through onDeadCallback.
 */
#include "combat/EnemyBase.h"

#include "combat/CharacterAnimationController.h"
#include "combat/CombatHooks.h"
#include "combat/DamagePipeline.h"
#include "combat/HPSliderBase.h"
#include "combat/MoveControl.h"
#include "combat/Target.h"
#include "combat/WeaponControl.h"
#include "core/Config.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float lineHeight = 0.3f;     // the aim line floats this high over the floor
constexpr float lineRestart = 0.01f;   // a reflected ray starts this far past its wall
constexpr float landingHeight = 0.2f;  // landing particles sit this high

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

engine::Vector3 FlatNormalised(engine::Vector3 v) {
    // Lengths up to 1e-6 give a zero vector instead of a division by almost nothing, so callers
    // test for zero as "no direction".
    const engine::Vector3 flat = Flat(v);
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : engine::Vector3(0.0f);
}

// The yaw that faces a ground direction, degrees.
float YawOf(engine::Vector3 dir) { return 90.0f - glm::degrees(std::atan2(dir.z, dir.x)); }

}  // namespace

EnemyBase::EnemyBase() = default;
EnemyBase::~EnemyBase() = default;

// ---- set-up ----

void EnemyBase::InitStats(const Stats& baseStats) {
    stats = baseStats;
    abilityShares.clear();
    isDead = false;
    health = static_cast<float>(stats.hp.baseValue);
    bulletId = stats.bulletId.baseValue;
}

void EnemyBase::OnInit(EntityBase* hero) {
    // The hero is bound before Initiallize, which reads it to face the player on spawn.
    playerTarget = engine::LifeRef<EntityBase>(hero);
    meleeCooldownTime = -std::numeric_limits<float>::infinity();  // the first touch of a new life hits
    jumpLanded_ = false;
    // a pooled copy starts its life with no marker, ability or death subscription of an earlier life
    abilityList.clear();
    markerList.clear();
    onDeathAtPosition.Clear();
    beforeDeadCallback.Clear();
    resolveDeadCallback.Clear();
    onDeadCallback.Clear();
    // Runs after the clearing above, so whatever subscribes to these events during set-up is kept.
    Initiallize();
    // DeathRoutine switched both colliders off, so a reused monster needs them on again. The body
    // collider is looked up in Initiallize and can't be enabled earlier.
    if (auto* body = physicCollider.Get()) body->SetEnabled(true);
    if (auto* trigger = triggerCollider.Get()) trigger->SetEnabled(true);
    lastPosition = transform().position();
    isFreezing = false;
}

void EnemyBase::Initiallize() {
    EntityBase::Initiallize();
    isVisible = true;
    physicCollider = root ? root->GetComponent<engine::CapsuleCollider>() : nullptr;
    if (isFly) {
        // The exemption holds for the layer pairs, not just for this monster: everything on
        // "FlyEnemy" passes over obstacles and water.
        const int fly = engine::Layers::NameToLayer("FlyEnemy");
        engine::Physics::IgnoreLayerCollision(fly, engine::Layers::NameToLayer("Obstacle"));
        engine::Physics::IgnoreLayerCollision(fly, engine::Layers::NameToLayer("Water"));
    }

    timeToNextState = waitInterval;
    BindAttackBehaviours();

    moveControl = std::make_unique<MoveControl>(*this);
    engine::GameObject* firePoint = bulletPosition.Get();
    // Without a fire point the weapon works from the monster's own transform.
    weaponControl = std::make_unique<WeaponControl>(*this, firePoint ? &firePoint->transform() : &transform());
    navMeshPath.ClearCorners();
    currentMoveSpeed = MoveSpeed();
    // Must be set before the turn at the end of this method, because RotateTowardPoint scales its
    // blend by it.
    currentTurnSpeed = TurnSpeed();

    if (auto* glue = characterAnimationController.Get()) {
        // isAttacking stays true until Shoot has returned, so a hit taken up to then doesn't
        // replace the attack animation (see TakeDamage). Completion listeners run last and already
        // find the flag cleared.
        glue->SetEvent([this] {
            Shoot();
            isAttacking = false;
            onCompleteAttackCallback.Invoke();
        });
    }
    InitHpSlider();

    // the model's own look, in case a freeze of an earlier life changed it
    if (shader) ChangeShader(shader, engine::Color::White());
    if (texture) {
        if (engine::Material* material = GetMaterial()) material->SetTexture("_TextureMap", texture);
    }

    if (EntityBase* hero = Hero(); hero && lookAtPlayerOnSpawn) {
        RotateTowardPoint(hero->transform().position() - transform().position());
    }
}

void EnemyBase::InitHpSlider() {
    if (isBoss) return;  // a boss shows the HUD's boss bar instead
    sliderBase = CombatHooks::GetHpSliderMonster(HealthBarAnchor());
    UpdateHp();
}

void EnemyBase::SetActiveHpSlider(bool value) {
    if (HPSliderBase* bar = sliderBase.Get()) bar->gameObject().SetActive(value);
}

bool EnemyBase::IsHeroDead() const {
    // A missing hero makes FindPath fail, which sends FollowPath to its fallback action.
    const EntityBase* hero = Hero();
    return !hero || hero->IsDead();
}

// ---- movement ----

void EnemyBase::PlayAnimation(std::string_view animName) {
    if (animName.empty()) return;
    if (auto* glue = characterAnimationController.Get()) glue->PlayAnimation(animName);
}

// One straight step toward the target, with the height difference ignored. At speed 3 and a 0.02 s
// frame it covers 0.06 units; the step isn't shortened near the target. A frozen monster covers no
// ground but still gets isMoving and its animation.
void EnemyBase::Move(engine::Vector3 target, float speed, std::string_view animName) {
    if (isDead) return;
    isMoving = true;
    const engine::Vector3 d = FlatNormalised(target - transform().position());
    RotateTowardPoint(d);
    const float step = isFreezing ? 0.0f : engine::Time::deltaTime() * speed;
    // The direction is in world terms but applied in Self space, which agrees only while the
    // monster's own transform stays unrotated. That is why turns go to the model root.
    transform().Translate(d * step, engine::Space::Self);
    PlayAnimation(animName);
    lastPosition = transform().position();
}

// A partial path counts as a failure, although navMeshPath may then hold its corners.
bool EnemyBase::FindPath(engine::Vector3 target) {
    if (IsHeroDead()) return false;
    return engine::NavMesh::CalculatePath(transform().position(), target, engine::NavMesh::allAreas, navMeshPath) &&
           navMeshPath.status() == engine::NavMeshPathStatus::PathComplete;
}

void EnemyBase::FollowPath(engine::Vector3 target, float speed, const Action& action, std::string_view animName) {
    // Restores the speed that Idle or a death set to 0; BounceWall uses it for its ray length. The
    // step below uses the `speed` argument instead.
    currentMoveSpeed = MoveSpeed();
    if (FindPath(target)) {
        const auto& corners = navMeshPath.corners();
        // Corner 0 is where the monster stands, so corner 1 is the next point to walk to. A
        // complete path with fewer than two corners causes neither a step nor the fallback action.
        if (corners.size() >= 2) Move(corners[1], speed, animName);
    } else if (action) {
        action();
    }
}

// Takes a direction, not a point, whatever its name says. A zero direction, a freeze or a missing
// root leaves the facing alone.
void EnemyBase::RotateTowardPoint(engine::Vector3 dir) {
    const engine::Vector3 flat = FlatNormalised(dir);
    if (flat == engine::Vector3(0.0f) || isFreezing || !root) return;
    // With a turn speed of 800 and a 0.02 s frame the product is 16, clamped to 1, so the turn
    // completes at once; a speed of 5 would blend by 0.1.
    const float t = std::clamp(engine::Time::deltaTime() * currentTurnSpeed, 0.0f, 1.0f);
    root->SetLocalRotation(
        engine::math::Slerp(root->localRotation(), engine::math::LookRotation(flat, engine::math::Up), t));
}

void EnemyBase::SetYaw(float degrees) {
    if (root) root->SetLocalRotation(engine::math::Euler(0, degrees, 0));
}

// Can return zero when the root points straight up or down, so callers check for that before
// casting rays.
engine::Vector3 EnemyBase::Forward() const {
    const engine::Vector3 forward = root ? root->forward() : transform().forward();
    return FlatNormalised(forward);
}

void EnemyBase::AutoAim(const EntityBase& target) {
    const engine::Vector3 d = target.transform().position() - transform().position();
    if (moveControl) moveControl->SetRotate(engine::Vector2(d.x, d.z), true);
}

// The caller advances `time` and calls this each frame. The base height blends from startPos.y to
// 0 and the curve is added on top: from a height of 0.4, halfway gives 0.2 plus the curve's value
// at 0.5.
void EnemyBase::Jump(const engine::AnimationCurve& curve, engine::Vector3 startPos, engine::Vector3 targetPos,
                     float time, bool rotateTowardPoint, std::string_view particleLanding, const Action& callback) {
    if (rotateTowardPoint) RotateTowardPoint(targetPos - startPos);
    const float t = std::clamp(time, 0.0f, 1.0f);
    const engine::Vector3 ground{targetPos.x, 0, targetPos.z};
    engine::Vector3 at = startPos + (ground - startPos) * t;
    at.y += curve.Evaluate(t);
    transform().SetLocalPosition(at);
    if (time < 1.0f) {
        // Any step below 1 re-arms the landing, so the same flag serves one jump after another.
        jumpLanded_ = false;
        return;
    }
    if (jumpLanded_) return;
    // Set before the callback, so a callback that starts another jump doesn't have its re-armed
    // flag overwritten.
    jumpLanded_ = true;
    SpawnParticle(particleLanding, {targetPos.x, landingHeight, targetPos.z}, engine::math::Euler(-90, 0, 0));
    if (callback) callback();
}

void EnemyBase::BounceWall(std::uint32_t bounceMask, int rayCount) {
    const engine::Vector3 forward = Forward();
    if (forward == engine::Vector3(0.0f)) return;
    const engine::Vector3 across{forward.z, 0, -forward.x};  // the facing's right
    const engine::Vector3 at = transform().position();
    // Adding this frame's travel finds a wall before the step reaches it: at speed 5 and 0.02 s
    // the range is 0.5 + 0.1 = 0.6.
    const float range = 0.5f + engine::Time::deltaTime() * currentMoveSpeed;
    for (int i = 0; i < rayCount; ++i) {
        // Centres the fan on the monster: three rays start at 0.25, 0 and -0.25, a single ray at
        // 0.
        const float offset = static_cast<float>(rayCount - 1) * 0.25f * 0.5f - static_cast<float>(i) * 0.25f;
        const engine::Vector3 origin = engine::Vector3(at.x, 0.5f, at.z) + across * offset;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, forward, hit, range, bounceMask)) continue;
        const engine::Vector3 r = FlatNormalised(engine::math::Reflect(forward, hit.normal));
        // YawOf gives 0 for +z and 90 for +x. SetYaw applies the turn at once, without the blend
        // or the freeze check of RotateTowardPoint.
        if (r != engine::Vector3(0.0f)) SetYaw(YawOf(r));
        return;  // one turn per step
    }
}

float EnemyBase::CheckDistanceWithTarget(engine::Vector3 target) const {
    // A full 3D distance, so height counts too, for instance in mid-jump.
    return glm::distance(transform().position(), target);
}

void EnemyBase::Idle() {
    const EntityBase* hero = Hero();
    // Unlike IsHeroDead, a missing hero does not count here: the monster idles only for a hero
    // that exists and has died.
    if (!hero || !hero->IsDead()) return;
    currentMoveSpeed = 0;
    PlayAnimation("Idle");
}

// ---- attacks ----

bool EnemyBase::CheckCollision(std::uint32_t layerMask) const {
    const engine::CapsuleCollider* trigger = triggerCollider.Get();
    // Death disables the trigger, which also ends contact hits from a dying monster.
    if (!trigger || !trigger->enabled()) return false;
    const engine::Vector3 forward = Forward();
    // A cast needs a direction, so a facing without a ground part falls back to +z.
    const engine::Vector3 direction = forward == engine::Vector3(0.0f) ? engine::Vector3(0, 0, 1) : forward;
    engine::RaycastHit hit;
    if (!engine::Physics::BoxCast(trigger->bounds().center, transform().localScale() / 3.0f, direction, hit,
                                  engine::math::LookRotation(direction), 0.1f, layerMask)) {
        return false;
    }
    const engine::Collider* collider = hit.collider.Get();
    // Reports only that some entity was met, not which one; CollideAttack then strikes the bound
    // hero, so the mask has to select the hero.
    return collider && collider->GetComponentInParent<EntityBase>() != nullptr;
}

void EnemyBase::CollideAttack() {
    if (!CheckCollision(targetLayerMask)) return;
    const float now = engine::Time::time();
    // The gap must exceed the cooldown: after a hit at 10.0 s, the next can land only later than
    // 11.0 s. The time is stored only when a hit is dealt, so a refused attempt doesn't restart
    // the wait.
    if (now - meleeCooldownTime <= meleeCooldown) return;
    EntityBase* hero = Hero();
    if (!hero || hero->IsDead()) return;
    DealDamage(*hero, HitSource::Body, HitType::Normal);
    CombatHooks::PlaySound(12);
    meleeCooldownTime = now;
}

void EnemyBase::DealDamage(EntityBase& entity, HitSource hitSource, HitType hitType) {
    // The hit info names this monster as the source, and the damage is worked out from it at the
    // moment of the hit.
    const HitInfo hitInfo{this, isFly, hitSource};
    entity.TakeDamage(CalculateDamage(hitInfo), hitSource, hitType, this, true);
}

void EnemyBase::RangeAttack(std::string_view animName) {
    if (isFreezing || isDead) return;
    isMoving = false;
    // Cleared again by the animation event set up in Initiallize, after Shoot.
    isAttacking = true;
    AttackAnimation(animName);
}

void EnemyBase::AttackAnimation(std::string_view animName) {
    if (isDead) return;
    auto* glue = characterAnimationController.Get();
    if (!glue) return;
    std::string_view name = animName;
    if (name.empty()) name = glue->HasState("Range") ? "Range" : "Projectile";
    // A name the animator lacks plays nothing; only an empty name gets the "Range" or "Projectile"
    // choice.
    if (glue->HasState(name)) glue->PlayAnimation(name);
}

void EnemyBase::Shoot() { onAttackCallback.Invoke(); }

// The animation event has already invoked this callback once after Shoot, so listeners must cope
// with a second call for the same attack.
void EnemyBase::OnEndAttack() { onCompleteAttackCallback.Invoke(); }

engine::GameObject* EnemyBase::SpawnParticle(std::string_view name, engine::Vector3 position,
                                             const engine::Quaternion& rotation) {
    if (name.empty()) return nullptr;
    const auto* particle = GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>(name);
    if (!particle) return nullptr;
    return &ObjectPool::Spawn(*particle, position, rotation, "Particles");
}

EnemyBase* EnemyBase::SpawnCreep(const engine::GameObject& creepTemplate, engine::Vector3 position, int id,
                                 const Action& action) {
    SpawnParticle("Born_enemy", {position.x, 0.5f, position.z}, engine::math::Euler(-90, 0, 0));
    // With no spawn slot filled the result is null, yet the particle and `action` still happen.
    // The final true marks the creep as a summon.
    EnemyBase* creep = spawnMonster ? spawnMonster(creepTemplate, position, id, true) : nullptr;
    if (action) action();
    return creep;
}

// ---- the aim line ----

void EnemyBase::DrawLine(int reflectionTime, float maxLength) {
    if (!lineRenderer) lineRenderer = GetComponentInChildren<engine::LineRenderer>(true);
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    const engine::Vector3 at = transform().position();
    engine::Vector3 start{at.x, lineHeight, at.z};
    engine::Vector3 direction = Forward();
    std::vector<engine::Vector3> points{start};
    float remaining = maxLength;
    // Each pass adds one segment, so reflectionTime 2 draws at most two segments with one bend.
    // maxLength is shared among them: at 10, a wall 4 away leaves 6 for the reflected part.
    for (int i = 0; i < reflectionTime && remaining > 0 && direction != engine::Vector3(0.0f); ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(start, direction, hit, remaining, obstacleMask)) {
            points.push_back(start + direction * remaining);
            break;
        }
        const engine::Vector3 point{hit.point.x, lineHeight, hit.point.z};
        points.push_back(point);
        remaining -= hit.distance;
        direction = FlatNormalised(engine::math::Reflect(direction, hit.normal));
        // Starting slightly off the wall keeps the next ray from meeting the surface it has just
        // left.
        start = point + direction * lineRestart;
    }
    line->SetPositions(points);
}

void EnemyBase::DisposeLine() {
    // Only the points go; the renderer stays enabled, so the next DrawLine needs no switching on.
    if (engine::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
}

// ---- damage and death ----

void EnemyBase::TakeDamage(int damage, HitSource /*hitSource*/, HitType hitType, EntityBase* /*sourceDamage*/,
                           bool animation) {
    // An invincible monster shows no damage number, loses no health and fires no hit event.
    if (invincible) return;
    isTakeDamage = true;
    CombatHooks::CreateHPChange(HealthBarAnchor(), damage, hitType);
    // A running attack or a boss keeps its animation; the damage below applies all the same.
    if (animation && !isAttacking && !isBoss) {
        if (auto* glue = characterAnimationController.Get(); glue && glue->HasState("TakeDamage")) {
            glue->CrossFadeAnimation("TakeDamage", 0.1f);
        }
    }
    // Health changes first, then the bar, then the event, so hit listeners read the new value.
    health = DamagePipeline::MonsterHealthAfter(health, damage);
    UpdateHp();
    onHitCallback.Invoke();
}

void EnemyBase::Dead(bool playAnim) { engine::StartAsync(*this, DeathRoutine(playAnim)); }

engine::Coroutine EnemyBase::DeathRoutine(bool playAnim) {
    // Set first, so that Move and RangeAttack refuse to act during the listeners' calls and the
    // wait below.
    isDead = true;
    // A freeze is undone before "Die" is played, so the death shows the normal look on a running
    // animator.
    if (isFreezing) {
        isFreezing = false;
        if (shader) ChangeShader(shader, engine::Color::White());
        if (texture) {
            if (engine::Material* material = GetMaterial()) material->SetTexture("_TextureMap", texture);
        }
        if (auto* glue = characterAnimationController.Get()) glue->ResumeAnim();
    }

    // out of the fight at once
    if (auto* trigger = triggerCollider.Get()) trigger->SetEnabled(false);
    if (auto* body = physicCollider.Get()) body->SetEnabled(false);
    Target::Unsubscribe(*this);
    if (HPSliderBase* bar = sliderBase.Get()) ObjectPool::Despawn(bar->gameObject());
    // The bar is back in the pool and may serve another monster, so this one must let go of it.
    sliderBase = nullptr;
    currentMoveSpeed = 0;

    // each event fires once and is cleared
    onDeathAtPosition.Invoke(transform().position());
    // Clearing after the call also drops anything a listener subscribed while the event was
    // firing.
    onDeathAtPosition.Clear();
    beforeDeadCallback.Invoke();
    beforeDeadCallback.Clear();
    resolveDeadCallback.Invoke(gameObject());
    resolveDeadCallback.Clear();

    // Without playAnim or a "Die" state there is no wait, and the hand-back follows straight away.
    if (playAnim) {
        auto* glue = characterAnimationController.Get();
        if (glue && glue->HasState("Die")) {
            glue->PlayAnimation("Die");
            co_await engine::DelayMs{deathWaitMs};  // real time: runs on during the pause
        }
    }
    abilityList.clear();
    markerList.clear();
    // copied first: the run parks this object from inside the callback
    const engine::Event<engine::GameObject&> deadCallback = onDeadCallback;
    // Cleared before the call, so a subscription made during the callback, when the object may
    // already be starting a new life, survives.
    onDeadCallback.Clear();
    deadCallback.Invoke(gameObject());
}

// ---- abilities ----

void EnemyBase::InstallAbility(Ability ability) {
    if (!ability) return;
    const int held = CountAbility(ability->id);
    // With a stack of 2, the first two installs pass and the third is refused.
    if (held > 0 && held >= ability->stack) return;  // an id not yet held installs whatever its stack
    // Install comes before the push, because the move empties the handle.
    ability->Install(*this);
    abilityList.push_back(std::move(ability));
}

void EnemyBase::TriggerAbility(const Ability& ability) {
    // The marker blocks repeats by id: a second trigger does nothing until the marker is removed.
    if (!ability || HasMarker(ability->id)) return;
    // the marker goes in first, so the effect may take it out again from inside Trigger
    AddMarker(ability);
    ability->Trigger(*this);
}

void EnemyBase::UninstallAbility(const Ability& ability) {
    if (!ability) return;
    const Ability held = ability;  // the caller's handle may be the list's own entry
    held->Uninstall();
    // Removing the marker lets an ability with this id trigger again if it is installed later.
    RemoveMarker(*held);
    std::erase(abilityList, held);
}
