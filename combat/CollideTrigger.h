#pragma once
// One collider (a trigger) of an orbiting ring that a ring ability puts around the hero. An element ring (bolt,
// blaze, poison or ice: the first flag set, in that order, counts) hurts each monster that newly touches it for half
// the hero's projectile damage, as that element, with the element's hit effect, and triggers the ring's own ability
// on it (one effect per ability id per monster at a time, as every on-hit ability). The shield ring only sounds on a
// monster, and swallows the monsters' projectiles that fly into it (their colliders are off, so the shield looks for
// them in each physics step), flashing its particle.
//
// Init comes from the ring ability's install: the hero and the collider's own ability object, which is never
// installed and lives as long as the ring.

#include "combat/EntityBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>

namespace engine {
class Collider;
}

class CollideTrigger : public engine::Behaviour {
public:
    static constexpr int damagePercent = 50;  // of the hero's damageBullet
    static constexpr int hitSoundId = 12;
    static constexpr float effectHeight = 0.5f;

    // Template: the ring's element.
    bool bolt = false;
    bool poison = false;
    bool ice = false;
    bool blaze = false;
    bool shield = false;

    engine::LifeRef<EntityBase> attacker;  // the hero
    EntityBase::Ability ability;           // this collider's own ring ability

    // Keeps both and makes the hero the ability's attacker.
    void Init(EntityBase& owner, EntityBase::Ability ringAbility);

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void FixedUpdate() override;

private:
    // The element of the first flag set: its hit type and the hit effect of "ParticlePrefab"; false for none.
    [[nodiscard]] bool Element(HitType& type, std::string_view& effect) const;
    void Touch(EntityBase& monster);
    void SwallowShots();
};
