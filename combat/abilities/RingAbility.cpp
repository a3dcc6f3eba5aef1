/*
 * Looks up the ring's template, spawns a pooled copy, arms its colliders and last hands its
 * transform to the hero; a missing template ends the install before anything is spawned.
 */
#include "combat/abilities/RingAbility.h"

#include "combat/CharacterControl.h"
#include "combat/CollideTrigger.h"
#include "core/GameMaster.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

#include <string>
#include <vector>

void RingAbility::Install(EntityBase& owner) {
    const std::string name(ringName_);
    // the entry of the asset list "ParticlePrefab" (its folder of templates)
    const engine::GameObject* original = engine::Templates::Get("ParticlePrefab/" + name);
    if (!original) return;  // logged by the template store
    engine::GameObject& spawned = ObjectPool::Spawn(*original);
    ring = &spawned;
    std::vector<CollideTrigger*> colliders;
    spawned.GetComponentsInChildren(colliders, true);
    for (CollideTrigger* collider : colliders) {
        collider->Init(owner, GameMaster::CreateInstanceAbilityClass(abilityId_));
    }
    // For an owner of another type the ring is still spawned and armed, but not registered for
    // rotation.
    if (auto* hero = dynamic_cast<CharacterControl*>(&owner)) hero->AddRotateAbility(spawned.transform());
}
