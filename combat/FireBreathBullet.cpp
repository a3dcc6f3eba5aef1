/*
 * Runs a flame projectile on a countdown: Init starts the particles and loads the time, and Update
 * recycles the bullet once it runs out. Particle contacts either damage the hero or, on an
 * obstacle, end the flame early.
 */
#include "combat/FireBreathBullet.h"

#include "combat/EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void FireBreathBullet::Awake() {
    EnemyBullet::Awake();
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
    events.reserve(8);
}

void FireBreathBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    if (engine::ParticleSystem* flame = particle.Get()) flame->Play();
    remaining = lifeTime;
}

void FireBreathBullet::TurnOff() {
    if (engine::ParticleSystem* flame = particle.Get()) flame->Stop();
    Recycle();
}

void FireBreathBullet::Update() {
    remaining -= engine::Time::deltaTime();
    if (remaining <= 0) Recycle();
}

void FireBreathBullet::OnParticleCollision(engine::GameObject& other) {
    const engine::ParticleSystem* flame = particle.Get();
    if (!flame || IsRecycled()) return;
    const int contacts = flame->GetCollisionEvents(other, events);
    if (other.CompareTag("Player")) {
        // One call can carry several contacts, and each deals damage separately. The hero and the
        // recycled state are checked again on every pass, so contacts left after a recycle do
        // nothing.
        for (int i = 0; i < contacts; ++i) {
            EntityBase* hero = other.GetComponentInParent<EntityBase>(true);
            if (!hero || IsRecycled()) return;
            DealDamage(*hero, damage);
        }
    } else if (contacts > 0 && other.CompareTag("Obstacle")) {
        Recycle();
    }
}
