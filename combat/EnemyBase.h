#pragma once
// What every monster species and breakable prop stands on: set-up at each spawn from the run's stats, movement
// along the navigation mesh, turning the model root, jumps, wall bounces, the contact hit, the ranged attack
// through its animation, summoning creeps, the aim line, damage intake and the asynchronous death. The species'
// state machines call these operations; the monster's own transform stays unrotated and its model root (first
// child) carries the facing.

#include "combat/Enemy.h"
#include "engine/core/Coroutine.h"
#include "engine/navigation/NavMeshPath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class MoveControl;
class WeaponControl;
namespace engine {
class AnimationCurve;
class LineRenderer;
}  // namespace engine

class EnemyBase : public Enemy {
public:
    using Action = std::function<void()>;

    EnemyBase();
    ~EnemyBase() override;

    // Where the run brings a monster into the room: a summon (isSummoning) counts for the room like the others.
    // Filled by the run; empty, SpawnCreep spawns nothing.
    using SpawnMonsterSlot = std::function<EnemyBase*(const engine::GameObject& monsterTemplate,
                                                      engine::Vector3 position, int id, bool isSummoning)>;
    static inline SpawnMonsterSlot spawnMonster;

    // the fight
    engine::LifeRef<EntityBase> playerTarget;  // the hero, bound at spawn
    std::unique_ptr<MoveControl> moveControl;
    std::unique_ptr<WeaponControl> weaponControl;
    engine::NavMeshPath navMeshPath;
    engine::Vector3 randomDestination{0.0f};  // where a wandering state walks to
    bool lookAtPlayerOnSpawn = true;          // template
    float meleeCooldownTime = 0;              // game time of the last contact hit
    float currentTurnSpeed = 0;
    engine::Vector3 lastPosition{0.0f};
    bool isMoving = false;                           // moved this step; cleared when a ranged attack starts
    float timeToNextState = 0;                       // seconds: the AI states' countdown, starting at waitInterval
    engine::Ref<engine::LineRenderer> lineRenderer;  // the aim line, found at its first use

    // Seconds between two contact hits of one monster; real-time milliseconds of the death animation.
    static constexpr float meleeCooldown = 1.0f;
    static constexpr int deathWaitMs = 1000;

    // set-up by the run at each spawn
    // Copies the stats; alive, at full health, firing its stats' bullet id.
    void InitStats(const Stats& baseStats);
    // Binds the hero (none before the run has one), runs the species' set-up, enables the body and trigger
    // colliders.
    void OnInit(EntityBase* hero);
    void Initiallize() override;
    // A monster bar from the HUD (none for a boss, whose bar is the HUD's own).
    void InitHpSlider() override;
    void SetActiveHpSlider(bool value);

    // the hero
    [[nodiscard]] EntityBase* Hero() const { return playerTarget.Get(); }
    // No hero counts as a dead one.
    [[nodiscard]] bool IsHeroDead() const;

    // movement: one step of this frame each
    void Move(engine::Vector3 target, float speed, std::string_view animName);
    // Along the navigation path toward the target; `action` instead when there is no complete path.
    void FollowPath(engine::Vector3 target, float speed, const Action& action, std::string_view animName);
    // A complete path to the target into navMeshPath; false without a live hero.
    bool FindPath(engine::Vector3 target);
    // Blends the model root toward the flat direction by frame time x currentTurnSpeed (at most all the way).
    void RotateTowardPoint(engine::Vector3 dir);
    // The model root's yaw, degrees (pitch and roll zero).
    void SetYaw(float degrees);
    // The model root's flat forward.
    [[nodiscard]] engine::Vector3 Forward() const;
    void AutoAim(const EntityBase& target);
    // One step of a jump at `time` (0 to 1): the blend from start to the target's ground point, raised by the
    // curve. The blend completing lands it: the landing particle, then `callback`, once per jump.
    void Jump(const engine::AnimationCurve& curve, engine::Vector3 startPos, engine::Vector3 targetPos, float time,
              bool rotateTowardPoint, std::string_view particleLanding, const Action& callback);
    // `rayCount` rays across the facing, 0.25 apart, over 0.5 plus this step's movement: the first that meets the
    // mask turns the monster to the reflected direction.
    void BounceWall(std::uint32_t bounceMask, int rayCount);
    [[nodiscard]] float CheckDistanceWithTarget(engine::Vector3 target) const;
    // Stand and idle once the hero is dead.
    void Idle();

    // attacks
    // A box swept from the trigger collider's centre along the facing over 0.1 meets an entity on the mask.
    [[nodiscard]] bool CheckCollision(std::uint32_t layerMask) const;
    // The contact hit on the hero: at most once a second, only while the hero lives.
    void CollideAttack() override;
    void DealDamage(EntityBase& entity, HitSource hitSource, HitType hitType);
    // Starts the ranged attack's animation ("" = "Range", else "Projectile"); its attack frame calls Shoot.
    virtual void RangeAttack(std::string_view animName);
    void AttackAnimation(std::string_view animName);
    // The attack frame: fires onAttackCallback.
    virtual void Shoot();
    // Leaving the attack animation: fires onCompleteAttackCallback again.
    void OnEndAttack() override;
    // A summon through the run, after the "Born_enemy" particle; `action` runs after it; null when none spawned.
    EnemyBase* SpawnCreep(const engine::GameObject& creepTemplate, engine::Vector3 position, int id,
                          const Action& action);
    // A particle of the list "ParticlePrefab" into the pool group "Particles"; null when the list lacks it.
    static engine::GameObject* SpawnParticle(std::string_view name, engine::Vector3 position,
                                             const engine::Quaternion& rotation);

    // the aim line: along the facing, reflected off obstacles `reflectionTime` times, at most maxLength long
    void DrawLine(int reflectionTime, float maxLength);
    void DisposeLine();

    // damage, death and abilities
    void TakeDamage(int damage, HitSource hitSource, HitType hitType, EntityBase* sourceDamage,
                    bool animation) override;
    // The death: dead and out of the fight at once (colliders, targets, bar), the death events, then after the
    // "Die" animation's 1000 ms of real time onDeadCallback hands the object back to the run.
    virtual void Dead(bool playAnim);
    void InstallAbility(Ability ability) override;
    void UninstallAbility(const Ability& ability) override;
    void TriggerAbility(const Ability& ability) override;

    // Plays a state through the animation glue ("" plays nothing).
    void PlayAnimation(std::string_view animName);

protected:
    engine::Coroutine DeathRoutine(bool playAnim);

private:
    bool jumpLanded_ = false;  // the current jump has landed
};
