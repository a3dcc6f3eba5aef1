#pragma once
// The base of every projectile (pooled in "Bullets"). Init takes the shooter's damage and the shooter's values
// that steer the flight (crit chance, target-kind bonuses, shot abilities, masks), so a shooter that changes, dies
// or is spawned again never changes a projectile already flying. The subclasses decide when to move, what to sweep
// for and what a hit does, from the building blocks here: forward motion, the swept hit test (hits taken in order
// of distance, so a wall in front shields what stands behind it), wall rebound, ricochet, the flight back to the
// shooter, the model's spin, per-hit damage, delivery with the target-kind bonus and the critical roll,
// knockback, and the return to the pool.

#include "combat/DamagePipeline.h"
#include "combat/HitSource.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <functional>
#include <vector>

class EntityBase;
namespace engine {
class BoxCollider;
class GameObject;
class TrailRenderer;
class Transform;
}  // namespace engine

class BulletBase : public engine::Behaviour {
public:
    // The shooter's values a flight reads, taken at Init.
    struct ShooterValues {
        int critChancePercent = 0;
        int critDamagePercent = 0;
        DamagePipeline::KindCells kinds;  // target-kind bonuses
        // Shot abilities (AbilityStats).
        int bounceWall = 0, bounceTime = 0, piercingShot = 0, headshot = 0, ricochet = 0, ricochetTime = 0;
        // Projectile damage changes and the execute rule (Stats).
        int reboundHitDmgReducePercent = 0, bulletEjectDmgReducePercent = 0, ricochetDmgReducePercent = 0;
        int returnBullet = 0, weaponReturnDamage = 0, killMonsterLessHp = 0, killMonsterLessHpPercent = 0;
        engine::LayerMask targetLayerMask;
        engine::LayerMask obstacleMask;
    };

    // Wall rebounds and ricochets test this far ahead of the frame's movement.
    static constexpr float bounceReach = 0.1f;
    static constexpr float ricochetRange = 3.5f;
    static constexpr float knockbackClearance = 0.8f;
    static constexpr float critShake = 0.05f;

    engine::LifeRef<EntityBase> sourceDamage;  // the shooter, in the life it fired in
    engine::Vector3 dir{0.0f};                 // a direction slot for subclasses
    engine::Ref<engine::Transform> root;       // template: the model Rotate spins
    bool rotate = false;                       // template
    engine::Ref<engine::TrailRenderer> trail;  // template, optional
    engine::Ref<engine::BoxCollider> boxCollider;
    bool isReturning = false;
    bool canReturn = true;
    engine::Vector3 lastPosition{0.0f};  // start of the next sweep
    int damage = 0;                      // the shooter's rounded outgoing damage at Init
    int critDamage = 0;                  // the amount of the last critical hit
    int damageModifier = 0;              // percent change applied by GetFinalDamage
    bool canCrit = false;
    bool canInstallAbility = false;  // the carrying projectile: abilities and the target-kind bonus
    engine::LayerMask blockLayer;    // what stops knockback
    std::vector<engine::LifeRef<EntityBase>> listDamaged;
    ShooterValues shooter;

    // the shooter's values
    [[nodiscard]] int bounceWall() const { return shooter.bounceWall; }
    [[nodiscard]] int bounceTime() const { return shooter.bounceTime; }
    [[nodiscard]] int piercing() const { return shooter.piercingShot; }
    [[nodiscard]] int headshot() const { return shooter.headshot; }
    [[nodiscard]] int ricochet() const { return shooter.ricochet; }
    [[nodiscard]] int ricochetTime() const { return shooter.ricochetTime; }
    [[nodiscard]] int reboundDamageReduce() const { return shooter.reboundHitDmgReducePercent; }
    [[nodiscard]] int pierceDamageReduce() const { return shooter.bulletEjectDmgReducePercent; }
    [[nodiscard]] int ricochetDamageReduce() const { return shooter.ricochetDmgReducePercent; }
    [[nodiscard]] int returnBullet() const { return shooter.returnBullet; }
    [[nodiscard]] int returnDamage() const { return shooter.weaponReturnDamage; }
    [[nodiscard]] int killMonsterLessHp() const { return shooter.killMonsterLessHp; }
    [[nodiscard]] int hpthresholdToKill() const { return shooter.killMonsterLessHpPercent; }

    // the subclasses' slots
    [[nodiscard]] virtual float Speed() const = 0;        // units per second
    [[nodiscard]] virtual float RotateSpeed() const = 0;  // degrees per second
    // Takes the shooter's damage and values and starts a clean flight from here.
    virtual void Init(EntityBase& source, int modifier, bool crit, bool installAbility);
    virtual void OnObstacleCollision(engine::Vector3 obstacle) = 0;
    virtual void OnEntityCollision(EntityBase& entity) = 0;

    // building blocks
    // One frame forward at Speed().
    void ShootForward();
    // Sweeps from lastPosition along dir over this frame's flight against the layer mask: the nearest entity hit
    // (with the hit effect and sound) goes to OnEntityCollision, an obstacle in front of it to OnObstacleCollision.
    // A sweep that starts inside a collider spawns no effect.
    void CheckCollision(std::uint32_t layer, engine::Vector3 sweepDir);
    // Turns off the wall ahead (the ray from lastPosition, else the surface the last sweep met), back at the point
    // where it met the wall, and runs the action; with neither, the projectile goes back to its pool. True when it
    // turned.
    bool BounceWall(const std::function<void()>& action);
    // Jumps from the current target to the nearest other live monster within 3.5 that is not in the list (both
    // go into it) and runs the action; with none, runs the other action and stays.
    void Ricochet(EntityBase* currentTarget, std::vector<engine::LifeRef<engine::GameObject>>& listRicochet,
                  const std::function<void()>& action, const std::function<void()>& noEnemyCallback);
    [[nodiscard]] EntityBase* FindNearestEnemyToRicochet(
        const engine::GameObject& origin, float smallestDistance,
        const std::vector<engine::LifeRef<engine::GameObject>>& listRicochet) const;
    // Turns toward the shooter at its own height; back to the pool once nearer than the distance (or when the
    // shooter is gone).
    void ReturnToSource(float distanceToRecycle);
    // Spins the model by dirRotate x frame time x RotateSpeed() degrees, when it spins.
    void Rotate(engine::Vector3 dirRotate);
    // damage, then its modifier, then the three signed percents in turn, each step truncating.
    [[nodiscard]] int GetFinalDamage(int ricochetReduce, int pierceRedce, int reboundReduce) const;
    // Delivers a hit of dmg: the roll first, the target-kind bonus for a carrying projectile, then a critical hit
    // (and the camera shake) or a plain one.
    void DealDamage(EntityBase& entity, int dmg);
    // Pushes a moveable regular monster away from the projectile unless a wall is that close.
    void Knockback(EntityBase& entity, float knockBackForce);
    // Clears the trail and goes back to the pool.
    void Recycle();
    [[nodiscard]] static int GetDamageFromSource(EntityBase& source);

    // Whether a sweep hit is a sweep that began inside the collider (no real contact point).
    [[nodiscard]] static bool StartsInside(const engine::RaycastHit& hit);

protected:
    void Awake() override;
    // Every projectile moves and tests itself each frame.
    void Update() override = 0;

private:
    static ShooterValues Capture(const EntityBase& source);
    void SpawnEffect(const engine::GameObject* effect, engine::Vector3 at) const;

    std::vector<engine::RaycastHit> hits_;  // reused by every sweep
    // Where the last sweep met an obstacle: the projectile's centre at contact and the surface's normal.
    engine::Vector3 obstacleContact_{0.0f};
    engine::Vector3 obstacleNormal_{0.0f};
    bool hasObstacleContact_ = false;
};
