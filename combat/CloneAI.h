#pragma once
// The hero's shadow clone: an entity that stands still, cannot be hurt and keeps shooting at the nearest target
// with the hero's weapon, at three quarters of the hero's base projectile damage (none of its percent bonuses, no
// critical hits, no ability effects) and half its attack speed. The shadow-clone room effect spawns it, calls Init
// with the hero and parks it after the effect's duration. It is never a target and never dies.

#include "combat/EntityBase.h"

#include <memory>
#include <vector>

class CharacterControl;
class ITarget;
class MoveControl;
class WeaponControl;

class CloneAI : public EntityBase {
public:
    CloneAI();
    ~CloneAI() override;

    // Template: one slot per weapon, as on the hero.
    std::vector<engine::Ref<engine::Transform>> listWeaponSlot;

    engine::LifeRef<CharacterControl> mainChar;
    float attackSpeed = 0;
    std::unique_ptr<MoveControl> moveControl;
    std::unique_ptr<WeaponControl> weaponControl;

    // Copies the hero (a CharacterControl on `character`), then sets up and starts aiming.
    void Init(EntityBase& character);
    void Initiallize() override;
    // Every cell 0, then the projectile damage at 75 % of the hero's base.
    void InitStat();

    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] float MoveSpeed() const override { return 0; }
    [[nodiscard]] float TurnSpeed() const override { return 0; }
    [[nodiscard]] const engine::GameObject* GetBullet() const override;
    void TakeDamage(int, HitSource, HitType, EntityBase*, bool) override {}
    void InstallAbility(Ability) override {}
    void TriggerAbility(const Ability&) override {}
    void UninstallAbility(const Ability&) override {}

    // The attack loop: entering the attack state fires one front projectile; leaving it aims again.
    void OnEnterAttack() override;
    void OnEndAttack() override;
    void Aim();
    void AutoAim(ITarget& target);
    void ShootBullet();

private:
    engine::LifeRef<engine::Component> target_;  // the current target's component (an ITarget)
};
