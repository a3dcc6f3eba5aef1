#pragma once
// The base of everything that fights (the hero, monsters, props, the shadow clone): a component on the entity's
// object. It holds the kind flags, the entity's own Stats and AbilityStats, the current health, the abilities
// installed on it (or, on a victim, the markers of those triggered on it) and the events through which the run
// and the abilities learn of hits and deaths. It owns the outgoing-damage and critical-hit formulas, healing, the
// HP-bar refresh and a few helpers (projectile templates by name, a random walkable point, the shader swap).

#include "combat/AbilityStats.h"
#include "combat/HitInfo.h"
#include "combat/HitSource.h"
#include "combat/HitType.h"
#include "combat/MoveType.h"
#include "combat/Stats.h"
#include "combat/UnitType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class AttackBehaviour;
class CharacterAnimationController;
class HPSliderBase;
namespace Config {
struct AbilityBase;
}
namespace engine {
class Animator;
class CapsuleCollider;
class GameObject;
class Material;
class Shader;
class Texture;
class Transform;
}  // namespace engine

class EntityBase : public engine::Behaviour {
public:
    using Ability = std::shared_ptr<Config::AbilityBase>;
    // A marker's hold on an ability: it stops answering once the ability's owner has let the ability go.
    using AbilityHandle = std::weak_ptr<Config::AbilityBase>;

    EntityBase();
    ~EntityBase() override;

    // Kind (template): the role; whether it can be knocked back; the victim kind that the target-kind bonus reads
    // (isFly also picks the flying layer; isBoss suppresses the hit animation).
    UnitType unitType = UnitType::Creep;
    MoveType moveType = MoveType::Moveable;
    bool isFly = false;
    bool isMelee = false;
    bool isBoss = false;
    // Template: the anchor of the HP bar and of floating numbers; whom contact attacks hit; what blocks sight, aim
    // lines and bounces (layer masks).
    engine::Ref<engine::Transform> healthBarHolder;
    engine::LayerMask targetLayerMask;
    engine::LayerMask obstacleMask;
    // The bullet-table id that picks this entity's projectile template.
    int bulletId = 0;

    // The fight: current health; attack speed base (times attackSpeedPercent / 100); the speed movement uses now;
    // the base amount of the last outgoing-damage calculation (element effects scale from it).
    float health = 0;
    float baseAttackSpeed = 1;
    float currentMoveSpeed = 0;
    float baseDamage = 0;
    bool isTakeDamage = false;  // was hit at least once
    bool isAttacking = false;   // an attack animation is running
    bool invincible = false;    // takes no damage
    bool isFreezing = false;
    float frozenUntil = 0;  // game time a running freeze ends (whole seconds from its start)
    engine::Ref<HPSliderBase> sliderBase;

    // Events. Monsters fire the death events in this order and clear each after firing.
    engine::Event<engine::Vector3> onDeathAtPosition;
    engine::Event<> beforeDeadCallback;
    engine::Event<engine::GameObject&> resolveDeadCallback;
    engine::Event<engine::GameObject&> onDeadCallback;
    engine::Event<> onHitCallback;             // end of every hit
    engine::Event<> onAttackCallback;          // the attack frame
    engine::Event<> onCompleteAttackCallback;  // after the attack frame, and when the attack state is left

    Stats stats;

    // Found by Initiallize: the animator and animation glue in the children, the model root (first child), the
    // trigger capsule on the entity.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> root;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<engine::CapsuleCollider> triggerCollider;

    // Template: its local scale is given to the aim marker; the fire point (monsters fire from their own position
    // without one); the hero's volley sound number.
    engine::Ref<engine::Transform> aimScaler;
    engine::Ref<engine::GameObject> bulletPosition;
    int attackSoundId = 0;

    // The model's own shader and "_TextureMap" texture, cached when the object is created (empty without a
    // model), put back after freezing.
    const engine::Shader* shader = nullptr;
    std::shared_ptr<engine::Texture> texture;

    // The abilities installed on this entity, in install order (the hero's own; the list owns them).
    std::vector<Ability> abilityList;
    // On a victim, the markers of the abilities triggered on it whose effect runs or has run and was not re-armed:
    // they block a second trigger of the same id.
    std::vector<AbilityHandle> markerList;
    AbilityStats abilityStats;
    // What each ability that overwrites a Stats cell ("=") has put into it: a later writer of the cell replaces
    // this share, and what equipment, talents and other abilities gave the cell stays.
    std::vector<std::pair<ValueBase Stats::*, int>> abilityShares;

    // the slots every kind of entity fills
    [[nodiscard]] virtual bool IsDead() const = 0;
    [[nodiscard]] virtual float TurnSpeed() const = 0;  // degrees per second
    [[nodiscard]] virtual float MoveSpeed() const = 0;
    // The projectile template this entity fires; null when it has none.
    [[nodiscard]] virtual const engine::GameObject* GetBullet() const = 0;
    // The attack-state hooks: entering and leaving an attack state of the animator.
    virtual void OnEndAttack() {}
    virtual void OnEnterAttack() {}
    // The joystick's events.
    virtual void OnJoystickPressed() {}
    virtual void OnJoystickDrag(engine::Vector2 /*dir*/) {}
    virtual void OnJoystickRelease() {}
    // Set-up at each spawn: every override calls this base first.
    virtual void Initiallize();
    virtual void InitHpSlider() {}
    // Health below 0 becomes 0, then the HP bar (if any) shows it against the real maximum health.
    virtual void UpdateHp();
    // `sourceDamage` is the attacker (null for traps), valid during the call only.
    virtual void TakeDamage(int damage, HitSource hitSource, HitType hitType, EntityBase* sourceDamage,
                            bool animation) = 0;
    virtual void UninstallAbility(const Ability& ability) = 0;
    virtual void InstallAbility(Ability ability) = 0;
    virtual void TriggerAbility(const Ability& ability) = 0;
    // Heals by the value rounded to an integer, shows the number and plays the heal sound, and stops at the
    // maximum health; a dead entity is not healed.
    virtual void Heal(float value);
    // The contact attack that a melee detector starts on touch; only monsters attack by contact.
    virtual void CollideAttack() {}
    // Whether this is a monster (the monster base answers true): only monsters are knocked back.
    [[nodiscard]] virtual bool IsMonster() const { return false; }

    // ability bookkeeping
    [[nodiscard]] int CountAbility(int abilityId) const;  // installed abilities of that id
    // Whether a live marker of that id is on this entity.
    [[nodiscard]] bool HasMarker(int abilityId) const;
    void AddMarker(const Ability& ability);
    // Takes the marker of exactly this ability object off (re-arms it on this entity); false when it was not on.
    bool RemoveMarker(const Config::AbilityBase& ability);
    // Sets this ability's share of a cell: the cell changes by the difference to the share it held before.
    void SetAbilityShare(ValueBase Stats::*cell, int value);

    // the formulas
    // The run's current hit-sound number ("sfx_" followed by it).
    [[nodiscard]] static int onHitSoundId();
    // The outgoing damage of one hit of this entity, to the nearest integer; remembers its base in baseDamage.
    int CalculateDamage(const HitInfo& hitInfo);
    // A critical hit's amount for a base amount: d + truncate((critDamagePercent / 100 + 1) x d).
    [[nodiscard]] int CritDamage(int damage) const;
    [[nodiscard]] static int CritAmount(int damage, int critDamagePercent);
    // The maximum health healing stops at: hp + hp x hpPercent / 100.
    [[nodiscard]] int MaxHealth() const { return stats.MaxHealth(); }

    // helpers
    // The projectile template of that name in the asset list "BulletPrefab"; null (logged) when absent.
    [[nodiscard]] static const engine::GameObject* GetBulletByName(std::string_view bulletName);
    // The model's own material (the first renderer's among the children), or null.
    [[nodiscard]] engine::Material* GetMaterial();
    // Sets the shader and the colour "_TColor" on that material.
    void ChangeShader(const engine::Shader* newShader, engine::Color colorTop);
    // A random walkable point at least minDistance from center (drawn between minDistance and maxDistance, at most 30
    // tries) and clear of walls and obstacles; after that the walkable point nearest to center, else center itself.
    [[nodiscard]] engine::Vector3 GetRandomPoint(engine::Vector3 center, float maxDistance, float minDistance) const;
    // Whether something on the mask lies ahead: a ray from the entity at height 0.5 along dir, over range plus this
    // step's movement.
    [[nodiscard]] bool IsPathBlocked(engine::Vector3 dir, std::uint32_t mask, float range) const;
    // The attack-state hooks of the animator, each bound to this entity (set-ups call it).
    void BindAttackBehaviours();
    // Where floating numbers and the HP bar of this entity sit.
    [[nodiscard]] engine::Transform& HealthBarAnchor() const;

    static constexpr int randomPointTries = 30;
    static constexpr float randomPointClearance = 0.3f;  // no wall or obstacle this close to a random point

protected:
    void Awake() override;
};
