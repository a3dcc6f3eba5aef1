#include "combat/SpikeTrap.h"

#include "combat/EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

void SpikeTrap::OnTriggerEnter(engine::Collider& other) { Bite(other); }

void SpikeTrap::OnTriggerStay(engine::Collider& other) { Bite(other); }

void SpikeTrap::Bite(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const float now = engine::Time::time();
    if (now - currentTime <= interval) return;
    // Only an entity found on the collider is hurt; a trap has no attacker.
    auto* entity = other.gameObject().GetComponent<EntityBase>();
    if (!entity) return;
    entity->TakeDamage(damage, HitSource::Trap, HitType::Normal, nullptr, true);
    currentTime = now;
}
