#pragma once
// What an AI state may do with its monster: move, follow paths, turn, animate, attack through its weapon, spawn,
// and read time and chance. The monster base (EnemyBase) implements it over its own operations; every state and
// every species graph of enemies/ is written against this face only, so it runs the same against a real monster as
// against the small fake of the tests. It lives here, below the states, so that the monster base can fill it. The
// states of a monster are rebuilt at every set-up and kept by the monster itself, so they may hold on to it;
// whatever they start that can outlive a call (routines, delays, hub callbacks, the attack callbacks) is bound to
// the life of Host() and to their visit.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class AnimationCurve;
class GameObject;
}  // namespace engine
class IMonsterWeapon;

class IMonster {
public:
    using Action = std::function<void()>;
    using Callback = engine::Delegate<void()>;

    virtual ~IMonster() = default;

    // The monster's component that runs its routines and owns its callbacks: they stand still with it and end
    // when it is parked, destroyed or spawned anew.
    [[nodiscard]] virtual engine::Behaviour& Host() = 0;

    // Its condition.
    [[nodiscard]] virtual bool IsDead() const = 0;  // its death has begun
    [[nodiscard]] virtual bool IsFreezing() const = 0;
    [[nodiscard]] virtual bool IsBoss() const = 0;
    virtual void SetInvincible(bool value) = 0;
    [[nodiscard]] virtual std::uint32_t ObstacleMask() const = 0;  // what blocks its sight, aim line and bounces

    // The hero it fights. A missing hero counts as dead; its position is then the monster's own.
    [[nodiscard]] virtual bool HasHero() const = 0;
    [[nodiscard]] virtual bool IsHeroDead() const = 0;
    [[nodiscard]] virtual engine::Vector3 HeroPosition() const = 0;

    // Moving. Speeds are world units per second; Move and FollowPath take one step of this frame.
    [[nodiscard]] virtual engine::Vector3 Position() const = 0;
    virtual void SetPosition(const engine::Vector3& position) = 0;
    virtual void Translate(const engine::Vector3& delta) = 0;  // world space; neither turns nor animates
    virtual void Move(const engine::Vector3& target, float speed, std::string_view animName) = 0;
    [[nodiscard]] virtual float CheckDistanceWithTarget(const engine::Vector3& point) const = 0;
    // Where a wandering state is heading (readable by other code).
    [[nodiscard]] virtual engine::Vector3 RandomDestination() const = 0;
    virtual void SetRandomDestination(const engine::Vector3& point) = 0;
    // One step of a jump at `time` (0 to 1) along `curve` from `startPos` to `targetPos`; `onLanded` runs when the
    // jump lands (after the landing particle).
    virtual void Jump(const engine::AnimationCurve& curve, const engine::Vector3& startPos,
                      const engine::Vector3& targetPos, float time, bool rotateTowardPoint,
                      std::string_view particleLanding, const Callback& onLanded) = 0;

    // Paths and places.
    // One step along the navigation path; `fallback` (if any) runs instead when no complete path exists.
    virtual void FollowPath(const engine::Vector3& target, float speed, const Action& fallback,
                            std::string_view animName) = 0;
    [[nodiscard]] virtual bool IsPathBlocked(const engine::Vector3& direction, std::uint32_t mask,
                                             float range) const = 0;
    // A walkable point between the two distances from `center` (the centre itself when none is found).
    [[nodiscard]] virtual engine::Vector3 GetRandomPoint(const engine::Vector3& center, float maxDistance,
                                                         float minDistance) = 0;
    // The nearest walkable point within `maxDistance`, or none.
    [[nodiscard]] virtual std::optional<engine::Vector3> NearestWalkablePoint(const engine::Vector3& point,
                                                                              float maxDistance) const = 0;

    // Turning. The facing is the model root's; the monster's own transform stays unrotated.
    [[nodiscard]] virtual engine::Vector3 Forward() const = 0;
    virtual void RotateTowardPoint(const engine::Vector3& direction) = 0;
    virtual void SetYaw(float degrees) = 0;
    virtual void AutoAimAtHero() = 0;  // face the hero at once
    virtual void BounceWall(std::uint32_t mask, int rayCount) = 0;

    // Animation.
    virtual void PlayAnimation(std::string_view animName) = 0;
    [[nodiscard]] virtual float AnimationLength() const = 0;  // seconds of the clip now playing
    virtual void Idle() = 0;                                  // stand and idle while the hero is dead

    // Attacking. The hit frame of the attack animation runs `onAttack`, then `onComplete`; leaving the attack
    // animation runs `onComplete` again. Setting them replaces the previous pair (an empty one clears it).
    virtual void SetAttackCallbacks(Callback onAttack, Callback onComplete) = 0;
    virtual void RangeAttack(std::string_view animName) = 0;  // plays the attack unless frozen or dead; "" = default
    [[nodiscard]] virtual IMonsterWeapon& Weapon() = 0;
    [[nodiscard]] virtual const engine::GameObject* GetBullet() const = 0;  // its own projectile template
    [[nodiscard]] virtual const engine::GameObject* BulletTemplate(std::string_view bulletName) const = 0;
    [[nodiscard]] virtual engine::Vector3 FirePosition() const = 0;
    // Switches the melee detector among its children; false when it has none.
    virtual bool SetMeleeDetectionEnabled(bool enabled) = 0;
    virtual void DrawLine(int reflectionTime, float maxLength) = 0;
    virtual void DisposeLine() = 0;
    // A body blow at the hero when it stands within `radius` of `point`; whether it was struck.
    virtual bool StrikeHeroAround(const engine::Vector3& point, float radius) = 0;
    virtual void ShakeCamera(float amplitude) = 0;

    // Hiding (underground).
    virtual void SetTriggerColliderEnabled(bool enabled) = 0;
    virtual void SetVisible(bool visible) = 0;        // seen by the hero's aim
    virtual void SetTargetable(bool targetable) = 0;  // in the target registry
    virtual void SetActiveHpSlider(bool active) = 0;

    // Dying.
    virtual void Dead(bool playAnim) = 0;
    virtual void AddBeforeDeadCallback(Callback callback) = 0;  // runs at the moment of death, before the wait

    // Spawning. Particles come by name from the particle list; objects from a template; both into a pool group,
    // to be parked by ObjectPool::Despawn. A template that is missing spawns nothing (an empty handle).
    virtual void SpawnCreep(const engine::GameObject& creepTemplate, const engine::Vector3& point, int id,
                            const Action& action) = 0;
    virtual engine::LifeRef<engine::GameObject> SpawnParticle(std::string_view name, const engine::Vector3& position,
                                                              const engine::Quaternion& rotation) = 0;
    virtual engine::LifeRef<engine::GameObject> SpawnObject(const engine::GameObject& objectTemplate,
                                                            const engine::Vector3& position,
                                                            const engine::Quaternion& rotation,
                                                            std::string_view group) = 0;
    // A meteor from `meteorTemplate` falling from `position`, shot by this monster; `onLanded` runs once when it
    // reaches the ground.
    virtual void DropMeteor(const engine::GameObject& meteorTemplate, const engine::Vector3& position,
                            Callback onLanded) = 0;

    // Time and chance.
    [[nodiscard]] virtual float DeltaTime() const = 0;  // scaled seconds of this frame
    // [min, max): an empty range gives min.
    [[nodiscard]] virtual int RandomRange(int min, int max) = 0;
    // Both ends included; reversed ends allowed.
    [[nodiscard]] virtual float RandomRange(float min, float max) = 0;
};
