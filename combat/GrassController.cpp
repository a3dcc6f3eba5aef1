/*
 * Spawns a pooled particle at the grass when a collider enters its trigger, and schedules its
 * return to the pool.
 */
#include "combat/GrassController.h"

#include "core/GameResource.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/ResourceData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

void GrassController::OnTriggerEnter(engine::Collider& /*other*/) {
    const auto* particle = GameResource::Get("ParticlePrefab").GetResource<engine::GameObject>(grassParticleName);
    if (!particle) return;
    const engine::Vector3 at = transform().position();
    engine::GameObject& spawned =
        ObjectPool::Spawn(*particle, {at.x, particleHeight, at.z}, engine::math::Identity(), "Particles");
    // The callback runs later, so it holds a LifeRef instead of a raw pointer and skips the
    // despawn if the object is gone by then.
    const engine::LifeRef<engine::GameObject> rustle(&spawned);
    MonoUtil::Schedule(*this, particleSeconds, [rustle] {
        if (engine::GameObject* shown = rustle.Get()) ObjectPool::Despawn(*shown);
    });
}
