/*
 * Turns contacts of a ring's collider into hits, and lets a shield collider remove enemy shots.
 * Init has to supply the owner first: without a live attacker, or without an element flag, a touch
 * is reduced to its sound. Contacts arrive through OnTriggerEnter, are filtered to tagged objects
 * holding an EntityBase, and end in Touch, where Element picks the hit type and effect. Shots take
 * another path: FixedUpdate polls the "Bullets" group and tests positions against the collider's
 * world shape.
 */
#include "combat/CollideTrigger.h"

#include "combat/CombatHooks.h"
#include "combat/EnemyBullet.h"
#include "combat/abilities/Blaze.h"
#include "combat/abilities/Bolt.h"
#include "combat/abilities/Freeze.h"
#include "combat/abilities/PoisonTouch.h"
#include "core/ConfigAbility.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

#include <string>
#include <vector>

void CollideTrigger::Init(EntityBase& owner, EntityBase::Ability ringAbility) {
    attacker = &owner;
    ability = std::move(ringAbility);
    if (ability) ability->attacker = &owner;
}

bool CollideTrigger::Element(HitType& type, std::string_view& effect) const {
    if (bolt) {
        type = HitType::Bolt;
        effect = Bolt::hitEffect;
    } else if (blaze) {
        type = HitType::Blaze;
        effect = Blaze::hitEffect;
    } else if (poison) {
        type = HitType::Poison;
        effect = PoisonTouch::hitEffect;
    } else if (ice) {
        type = HitType::Freeze;
        effect = Freeze::hitEffect;
    } else {
        return false;
    }
    return true;
}

void CollideTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Enemy")) return;
    // a collider of a monster's own object; anything else tagged so (a child trigger, a prop's part) is passed by
    if (EntityBase* monster = other.gameObject().GetComponent<EntityBase>()) Touch(*monster);
}

void CollideTrigger::Touch(EntityBase& monster) {
    HitType type = HitType::Normal;
    std::string_view effect;
    EntityBase* hero = attacker.Get();
    if (hero && Element(type, effect)) {
        // Multiplied before dividing, so the result is truncated once: a base of 25 gives 25 * 50
        // / 100 = 12.
        const int amount = hero->stats.damageBullet.baseValue * damagePercent / 100;
        const engine::Vector3 at = monster.transform().position();
        if (const engine::GameObject* shown = engine::Templates::Get("ParticlePrefab/" + std::string(effect))) {
            ObjectPool::Spawn(*shown, {at.x, effectHeight, at.z}, engine::math::Identity(), "Particles");
        }
        // The damage may end the monster's life, so a life reference holds it and the ability is
        // triggered only if that reference still resolves.
        const engine::LifeRef<EntityBase> victim(&monster);
        monster.TakeDamage(amount, HitSource::Bullet, type, hero, true);
        if (EntityBase* still = victim.Get()) still->TriggerAbility(ability);
    }
    CombatHooks::PlaySound(hitSoundId);
}

void CollideTrigger::FixedUpdate() {
    if (shield) SwallowShots();
}

void CollideTrigger::SwallowShots() {
    const auto* own = GetComponent<engine::Collider>();
    engine::Transform* bullets = ObjectPool::FindGroup("Bullets");
    if (!own || !bullets) return;
    const engine::ColliderShape shape = own->WorldShape();
    // resolved first: a swallowed shot goes back under the same holder
    std::vector<engine::LifeRef<EnemyBullet>> inside;
    for (engine::Transform* child : bullets->children()) {
        if (!child->gameObject().activeSelf()) continue;
        auto* shot = child->gameObject().GetComponent<EnemyBullet>();
        // Only the shot's position counts, not its extent: it is taken once that point lies inside
        // the shape.
        if (shot && shape.ContainsPoint(child->position())) inside.emplace_back(shot);
    }
    for (const auto& held : inside) {
        EnemyBullet* shot = held.Get();
        // Checked again here, because playing the flash and recycling earlier shots run between
        // the collection and this point.
        if (!shot || shot->IsRecycled()) continue;
        if (auto* flash = gameObject().GetComponentInChildren<engine::ParticleSystem>()) flash->Play();
        shot->Recycle();
    }
}
