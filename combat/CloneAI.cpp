/*
 * Runs a helper fighter that copies its weapon, part of its damage and half its attack speed from
 * the hero, then fights by itself. Set-up ends in a first aim; from there each attack's start
 * fires a volley and its end aims again, so the target is chosen anew for every attack. The hero's
 * values are read once, at set-up.
 */
#include "combat/CloneAI.h"

#include "combat/CharacterControl.h"
#include "combat/ITarget.h"
#include "combat/MoveControl.h"
#include "combat/Target.h"
#include "combat/WeaponControl.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

CloneAI::CloneAI() = default;
CloneAI::~CloneAI() = default;

void CloneAI::Init(EntityBase& character) {
    // An entity that is not a CharacterControl leaves this null, and Initiallize then stops after
    // the base set-up, with no weapon or aim.
    mainChar = dynamic_cast<CharacterControl*>(&character);
    Initiallize();
}

const engine::GameObject* CloneAI::GetBullet() const { return CharacterControl::GetBulletByID(bulletId); }

void CloneAI::InitStat() {
    stats.Clear();
    if (const CharacterControl* hero = mainChar.Get()) {
        // Multiplies before dividing, so whole numbers keep their share: a base of 40 gives 30.
        stats.damageBullet.baseValue = hero->stats.damageBullet.baseValue * 75 / 100;
    }
}

void CloneAI::Initiallize() {
    EntityBase::Initiallize();
    const CharacterControl* hero = mainChar.Get();
    if (!hero) return;
    attackSpeed = hero->attackSpeed * 0.5f;
    InitStat();
    abilityList.clear();
    abilityStats = AbilityStats{};

    BindAttackBehaviours();
    if (engine::Animator* own = animator.Get()) own->SetInteger("WeaponID", hero->weaponID);
    for (std::size_t i = 0; i < listWeaponSlot.size(); ++i) {
        engine::Transform* slot = listWeaponSlot[i].Get();
        if (slot && slot->childCount() > 0) {
            // Slots count from 0 and weapons from 1: weapon 3 shows the model in slot 2.
            slot->GetChild(0)->gameObject().SetActive(static_cast<int>(i) + 1 == hero->weaponID);
        }
    }
    bulletId = hero->weaponID + 1;

    moveControl = std::make_unique<MoveControl>(*this);
    engine::GameObject* firePoint = bulletPosition.Get();
    // A plain gun: one front projectile per volley, whatever the hero has installed.
    weaponControl = std::make_unique<WeaponControl>(*this, firePoint ? &firePoint->transform() : nullptr);
    if (engine::Animator* own = animator.Get()) own->SetFloat("AttackSpeed", attackSpeed);
    // Comes last because turning needs moveControl and the attack it starts needs weaponControl.
    Aim();
}

void CloneAI::Aim() {
    ITarget* found = Target::FindNearest(transform().position());
    // Finding nothing clears the old target, and no new attack is started.
    target_ = dynamic_cast<engine::Component*>(found);
    if (found) AutoAim(*found);
}

void CloneAI::AutoAim(ITarget& target) {
    if (engine::Transform* at = target.target(); at && moveControl) {
        const engine::Vector3 to = at->position() - transform().position();
        // Height is ignored; a target straight above or below gives no heading, so the facing
        // stays but the attack still plays.
        if (to.x != 0 || to.z != 0) moveControl->SetRotate({to.x, to.z}, true);
    }
    if (engine::Animator* own = animator.Get()) own->Play("Attack", 0, 0);
}

void CloneAI::ShootBullet() {
    if (weaponControl) weaponControl->Attack(0);
}

void CloneAI::OnEnterAttack() { ShootBullet(); }

void CloneAI::OnEndAttack() { Aim(); }
