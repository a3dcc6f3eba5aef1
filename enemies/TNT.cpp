/*
 * Adds a blast to the death of a breakable prop: Dead lets the base break the barrel, then Explode
 * shakes the camera, spawns the particle and damages the entities found in a sphere around it.
 * Overlaps come per collider while damage goes per entity, so the loop remembers whom it has
 * struck.
 */
#include "enemies/TNT.h"

#include "combat/CameraController.h"
#include "core/GameMaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

void TNT::Dead(bool playAnim) {
    // The base death comes first so that the blast's IsDead test passes over this barrel, which
    // lies inside its own sphere.
    BreakableProp::Dead(playAnim);
    Explode();
}

void TNT::Explode() {
    if (CameraController* camera = GameMaster::cameraController.Get()) camera->Shake(shake);
    SpawnParticle(explosionParticle);

    // each entity once, however many of its colliders the blast reaches
    std::vector<engine::Ref<EntityBase>> struck;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(transform().position(), explodeRadius, engine::Physics::AllLayers,
                                        engine::QueryTriggerInteraction::Collide)) {
        const engine::GameObject& touched = collider->gameObject();
        // The tag is read from the object that carries the collider, but the entity is also looked
        // for in its parents, so a collider on a child object counts only if that child has the
        // tag.
        if (!touched.CompareTag("Player") && !touched.CompareTag("Enemy")) continue;
        EntityBase* entity = touched.GetComponentInParent<EntityBase>(true);
        if (!entity || entity->IsDead()) continue;
        const bool already = std::any_of(struck.begin(), struck.end(), [entity](const engine::Ref<EntityBase>& held) {
            return held.Get() == entity;
        });
        if (already) continue;
        // With damage 40, a hero touched through two colliders loses 40 and not 80.
        struck.emplace_back(entity);
        entity->TakeDamage(damage, HitSource::Trap, HitType::Critical, this, false);
    }
}
