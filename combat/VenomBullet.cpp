/*
 * Adds a delayed poison to the ordinary hit of a straight shot. The collision handler starts one
 * Poison routine on the victim for each hit, so the poison does not depend on the bullet, and
 * overlapping hits run side by side.
 */
#include "combat/VenomBullet.h"

#include "combat/EntityBase.h"
#include "core/ObjectPool.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

namespace {

// Runs on the victim: it stops with the victim's life, and the shooter is read only while it lives.
engine::Coroutine Poison(EntityBase* victim, engine::LifeRef<EntityBase> shooter) {
    co_await engine::WaitForSeconds{VenomBullet::onsetDelay};
    engine::LifeRef<engine::GameObject> shown;
    if (const engine::GameObject* effect = engine::Templates::Get(VenomBullet::particlePath)) {
        const engine::Vector3 at = victim->transform().position();
        engine::GameObject& particle = ObjectPool::Spawn(*effect, {at.x, 0.5f, at.z}, engine::math::Identity(),
                                                         &victim->transform(), std::string("Particles"));
        particle.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        shown = &particle;
    }
    for (int tick = 0; tick < VenomBullet::ticks; ++tick) {
        // The shooter may be gone by now; the tick is dealt all the same, with null as its source.
        victim->TakeDamage(VenomBullet::tickDamage, HitSource::Bullet, HitType::Poison, shooter.Get(), true);
        // The last tick is followed by a wait too: damage falls 0.5, 1.5 and 2.5 seconds after the
        // hit, and the effect goes at 3.5.
        co_await engine::WaitForSeconds{VenomBullet::tickInterval};
    }
    if (engine::GameObject* particle = shown.Get()) ObjectPool::Despawn(*particle);
}

}  // namespace

void VenomBullet::OnEntityCollision(EntityBase& entity) {
    // Copied before the base handler runs, so the poison does not depend on what that leaves in
    // sourceDamage.
    const engine::LifeRef<EntityBase> shooter = sourceDamage;
    EnemyBullet::OnEntityCollision(entity);
    entity.StartCoroutine(Poison(&entity, shooter));
}

void VenomBullet::Update() {
    ShootForward();
    SweepAndSpin();
}
