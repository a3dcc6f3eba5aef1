#pragma once
// The player's hero: an entity steered by the HUD joystick that fires by itself whenever it stands still. It picks
// the nearest target it can see, plays its attack state in a loop whose every start fires a volley, takes damage at
// most once a second (dodge, invulnerability windows, reductions), gains experience and levels, holds the abilities
// installed for the run and re-derives its values from them, starts the room-entry effects of its abilities, turns
// its orbiting ability objects, and dies with a two-second delay that ends in a revive or in the run's death
// handling (resolveDeadCallback).
//
// The run spawns it once per run: it sets level, maxLevel, exp, maxExp and weaponID, calls InitStats with the run's
// stats, then OnInit; it hands the room's monsters through CombatHooks::listMonster and the HUD through HeroHooks.

#include "combat/EntityBase.h"
#include "engine/core/TemplateRef.h"

#include <array>
#include <memory>
#include <vector>

class ITarget;
class Joystick;
class MoveControl;
class WeaponControl;
namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

class CharacterControl : public EntityBase {
public:
    CharacterControl();
    ~CharacterControl() override;

    // What makes the hero invulnerable for a while: each source has its own end, and the hero is invulnerable while
    // any of them runs.
    enum class Invulnerability { Star = 0, Revive = 1, RoomClear = 2, ExtraLife = 3 };

    static constexpr float angleSpeed = 160;      // degrees per second of the orbit container
    static constexpr float damageCooldown = 1;    // seconds of game time between two health losses
    static constexpr float deathDelay = 2;        // seconds of game time from death to revive or hand-over
    static constexpr float starWindow = 2;        // seconds the invincibility star protects
    static constexpr float starPause = 10;        // seconds between two star windows
    static constexpr float roomBoostSeconds = 5;  // the room-entry attack-speed boost
    static constexpr int roomBoostPercent = 15;   // of the attack speed
    static constexpr float sightRadius = 0.15f;   // of the sweep that tests whether a target is visible
    static constexpr int levelUpSoundId = 14;
    static constexpr float freezeAttackerSeconds = 1;  // whoever hits the hero, with that ability

    // Template: the orbit container, the clone, the objects shown while invulnerable and for the revive flash, the
    // particles of a volley and of a hit taken, the movement trail, the weapon slots (the first child of slot i is the
    // model of weapon i + 1), the radius of the visible-target search.
    engine::Ref<engine::Transform> rotateContainer;
    engine::TemplateRef shadowClone;  // the clone's template (pool "Abilities")
    engine::Ref<engine::GameObject> invincibleStartObject;
    engine::Ref<engine::GameObject> reviveParticleObject;
    engine::Ref<engine::ParticleSystem> attackWaveParticle;
    engine::Ref<engine::TrailRenderer> moveTrailParticle;  // the run hides and shows it
    engine::Ref<engine::ParticleSystem> bodyHitParticle;
    std::vector<engine::Ref<engine::Transform>> listWeaponSlot;
    float viewRadius = 8;

    // Set by the run before OnInit: the level in the run, its cap, experience toward the next level and needed for
    // it (0 at the cap), the equipped weapon (1-based).
    int level = 1;
    int maxLevel = 1;
    int exp = 0;
    int maxExp = 0;
    int weaponID = 1;

    // The fight.
    std::vector<int> abilityId;        // installed ids, in install order
    float tempTime = 0;                // game time the last star window ended
    float takeDamageCooldown = -1e9f;  // game time health last fell
    bool isMoving = false;             // the joystick is held
    bool isDead = false;
    float moveSpeed = 5;
    float attackSpeed = 1;                  // 1 = the attack clip's own rate
    int projectileDamageReducePercent = 0;  // the low-health perks (0 while off)
    int meleeDamageReducePercent = 0;
    int dodgePercent = 0;  // the dodge chance now
    std::unique_ptr<MoveControl> moveControl;
    std::unique_ptr<WeaponControl> weaponControl;
    std::vector<engine::Ref<engine::Transform>> listAbilityRotate;

    // the entity slots
    [[nodiscard]] bool IsDead() const override { return isDead; }
    [[nodiscard]] float TurnSpeed() const override { return 1000; }
    [[nodiscard]] float MoveSpeed() const override { return moveSpeed; }
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return GetBulletByID(bulletId); }
    // The projectile template named by row `id` of the bullet table; null (logged) without one.
    [[nodiscard]] static const engine::GameObject* GetBulletByID(int id);

    // set-up by the run
    // Runs the set-up, then makes "Player" collide again with "Obstacle" and "Water".
    void OnInit();
    // The run's stats; health = hp + hp x hpPercent / 100.
    void InitStats(const Stats& baseStat);
    void Initiallize() override;
    void InitHpSlider() override;
    void SetAttackSpeed();
    void SetWeapon(int id);

    // experience
    // Adds value plus its bonus percent while below the cap, then LevelUp.
    void GainExp(int value, int nextLevelExp, const std::function<void()>& action);
    // One level at most per call once exp reaches maxExp; the surplus carries over; `action` runs after a level.
    void LevelUp(int nextLevelExp, const std::function<void()>& action);

    // abilities
    void InstallAbility(Ability ability) override;
    void TriggerAbility(const Ability& ability) override;
    void UninstallAbility(const Ability& ability) override;
    void Heal(float value) override;
    // The health-drop heal: hp x 0.25 x (1 + (potion percent + grace) / 100) + the flat potion heal.
    void PotionRegen();
    // Heals 15 % of hp, to the nearest integer (the bloodthirst kill reward).
    void BloodThirst();
    // Re-derives every value that the abilities, health and perks make (after each install, heal, hit, revive).
    void Recalculate();
    // The percentage of hp lost, to the nearest integer.
    [[nodiscard]] int ReturnHealthLostPercent() const;
    // The room-entry effects of the abilities, in order.
    void TriggerAbilitiesAfterEnterRoom();
    // An orbiting ability object, parented to the orbit container and spread around it.
    void AddRotateAbility(engine::Transform& t);
    void CalculateRotation();

    // room change, death, revive
    // Stops moving and plays "Idle".
    void Reset();
    void Revive();
    // An invulnerability window of `second` seconds after a revive.
    void InvincibleAfterRevive(float second);
    // A window of `seconds` from a source; a second window of the same source restarts it.
    void StartInvulnerability(Invulnerability source, float seconds);
    [[nodiscard]] bool IsInvulnerable(Invulnerability source) const;

    // targeting and the attack loop
    [[nodiscard]] ITarget* GetTarget() const;
    void SetTarget(ITarget* value);
    [[nodiscard]] bool IsTargetVisible(const engine::Transform& t) const;
    void FindTarget();
    void FindVisibleTargets();
    void AimNearest();
    void Attack();
    void ShootBullet();
    void OnEnterAttack() override;
    void OnEndAttack() override;

    // the joystick
    void OnJoystickPressed() override;
    void OnJoystickDrag(engine::Vector2 dir) override;
    void OnJoystickRelease() override;

    void TakeDamage(int damage, HitSource hitSource, HitType hitType, EntityBase* sourceDamage,
                    bool animation) override;

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Dead();
    void AfterDeath();
    void RefreshInvincible();
    void StarStep();
    void OrbitStep(float deltaTime);
    void Subscribe(Joystick& pad);
    void Unsubscribe();
    void FaceTarget();
    [[nodiscard]] static EntityBase* EntityOf(ITarget* target);
    engine::Coroutine ReviveRoutine();
    engine::Coroutine AttackSpeedBoost();

    engine::LifeRef<engine::Component> target_;  // the current target's component (an ITarget)
    engine::Ref<Joystick> joystick_;
    std::array<float, 4> invulnerableUntil_{};  // game time each source ends; 0: not running
    bool starRunning_ = false;
    float roomBoostUntil_ = -1;                       // game time the room-entry boost ends
    int furyPercent_ = 0;                             // what fury adds to the attack speed now
    std::vector<int> installing_;                     // ids whose Install runs now (outermost first)
    std::vector<engine::Transform*> visibleTargets_;  // scratch of one search, never kept
};
