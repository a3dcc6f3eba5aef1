/*
 * Turns the calls of state objects into actions on one EnemyBase, so that the states need only the
 * IMonster interface. Monster holds it as a member built on itself and passes it as the first
 * argument to every state it adds, so those states share this one object and the attack handlers
 * stored in it. The face stays the same object from set-up to set-up while the machine and the
 * states are replaced. Shots take a second hop: Weapon() gives the inner adapter, which finds the
 * monster's current gun at each call.
 */
#pragma once
// The face a monster base shows its AI states (IMonster over EnemyBase): each operation is the monster's own, and
// what the base has no operation for (the attack-callback pair of a visit, the melee detector, the body blow of a
// landing, hiding, meteors) is built here from its fields. A species holds one beside its machine and its states.

#include "combat/IMonster.h"
#include "enemies/EnemyBaseWeapon.h"
#include "engine/core/Object.h"

class EnemyBase;

class EnemyBaseMonster : public IMonster {
public:
    // Monster calls this from its initializer list, when its EnemyBase part is built but the
    // species' own part is not, so the constructor can bind the reference but must not count on
    // species fields or overrides.
    explicit EnemyBaseMonster(EnemyBase& enemy);

    [[nodiscard]] engine::Behaviour& Host() override;

    [[nodiscard]] bool IsDead() const override;
    [[nodiscard]] bool IsFreezing() const override;
    [[nodiscard]] bool IsBoss() const override;
    void SetInvincible(bool value) override;
    [[nodiscard]] std::uint32_t ObstacleMask() const override;

    [[nodiscard]] bool HasHero() const override;
    [[nodiscard]] bool IsHeroDead() const override;
    [[nodiscard]] engine::Vector3 HeroPosition() const override;

    [[nodiscard]] engine::Vector3 Position() const override;
    void SetPosition(const engine::Vector3& position) override;
    void Translate(const engine::Vector3& delta) override;
    void Move(const engine::Vector3& target, float speed, std::string_view animName) override;
    [[nodiscard]] float CheckDistanceWithTarget(const engine::Vector3& point) const override;
    [[nodiscard]] engine::Vector3 RandomDestination() const override;
    void SetRandomDestination(const engine::Vector3& point) override;
    // A string_view owns no characters, so an implementation that needs particleLanding only when
    // the jump ends must copy the name first.
    void Jump(const engine::AnimationCurve& curve, const engine::Vector3& startPos, const engine::Vector3& targetPos,
              float time, bool rotateTowardPoint, std::string_view particleLanding, const Callback& onLanded) override;

    void FollowPath(const engine::Vector3& target, float speed, const Action& fallback,
                    std::string_view animName) override;
    [[nodiscard]] bool IsPathBlocked(const engine::Vector3& direction, std::uint32_t mask, float range) const override;
    // maxDistance comes before minDistance, and since both are floats a swapped call still
    // compiles: a ring from 2 to 5 units is asked for with 5, then 2.
    [[nodiscard]] engine::Vector3 GetRandomPoint(const engine::Vector3& center, float maxDistance,
                                                 float minDistance) override;
    [[nodiscard]] std::optional<engine::Vector3> NearestWalkablePoint(const engine::Vector3& point,
                                                                      float maxDistance) const override;

    [[nodiscard]] engine::Vector3 Forward() const override;
    void RotateTowardPoint(const engine::Vector3& direction) override;
    void SetYaw(float degrees) override;
    void AutoAimAtHero() override;
    void BounceWall(std::uint32_t mask, int rayCount) override;

    void PlayAnimation(std::string_view animName) override;
    [[nodiscard]] float AnimationLength() const override;
    void Idle() override;

    // A handler that captures its state must not run after the next set-up, because
    // Monster::Initiallize destroys the old states while this face lives on.
    void SetAttackCallbacks(Callback onAttack, Callback onComplete) override;
    void RangeAttack(std::string_view animName) override;
    [[nodiscard]] IMonsterWeapon& Weapon() override { return weapon; }
    [[nodiscard]] const engine::GameObject* GetBullet() const override;
    [[nodiscard]] const engine::GameObject* BulletTemplate(std::string_view bulletName) const override;
    [[nodiscard]] engine::Vector3 FirePosition() const override;
    bool SetMeleeDetectionEnabled(bool enabled) override;
    void DrawLine(int reflectionTime, float maxLength) override;
    void DisposeLine() override;
    bool StrikeHeroAround(const engine::Vector3& point, float radius) override;
    void ShakeCamera(float amplitude) override;

    void SetTriggerColliderEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetTargetable(bool targetable) override;
    void SetActiveHpSlider(bool active) override;

    void Dead(bool playAnim) override;
    void AddBeforeDeadCallback(Callback callback) override;

    void SpawnCreep(const engine::GameObject& creepTemplate, const engine::Vector3& point, int id,
                    const Action& action) override;
    engine::LifeRef<engine::GameObject> SpawnParticle(std::string_view name, const engine::Vector3& position,
                                                      const engine::Quaternion& rotation) override;
    engine::LifeRef<engine::GameObject> SpawnObject(const engine::GameObject& objectTemplate,
                                                    const engine::Vector3& position, const engine::Quaternion& rotation,
                                                    std::string_view group) override;
    void DropMeteor(const engine::GameObject& meteorTemplate, const engine::Vector3& position,
                    Callback onLanded) override;

    [[nodiscard]] float DeltaTime() const override;
    [[nodiscard]] int RandomRange(int min, int max) override;
    // The argument types choose the overload: (0, 3) draws an int and (0.0f, 3.0f) a float, while
    // a mixed call such as (0, 1.5f) is ambiguous and does not compile.
    [[nodiscard]] float RandomRange(float min, float max) override;

private:
    EnemyBase& enemy;  // the species owns this face together with its monster
    // Has no default constructor, so the constructor above must initialize it from the same
    // monster.
    EnemyBaseWeapon weapon;
    // The pair a state gave the monster's attack events: it replaces the previous pair.
    Callback attackHandler;
    Callback completeHandler;
};
