#pragma once
// A flame jet: it stays where it was put and burns for `lifeTime` seconds. Each collision event of its particles
// with the hero deals the damage (the hero's own intake limits how often its health drops); its flame meeting an
// obstacle puts it out. The particle system sits on the projectile's own object, which receives its collisions.

#include "combat/EnemyBullet.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class FireBreathBullet : public EnemyBullet {
public:
    engine::Ref<engine::ParticleSystem> particle;  // template (found on the object when not set)
    float lifeTime = 1;                            // template: seconds
    float remaining = 0;

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    // Stops the flame and goes back to the pool (for templates and animation events).
    void TurnOff();

protected:
    void Awake() override;
    void Update() override;
    void OnParticleCollision(engine::GameObject& other) override;

private:
    std::vector<engine::ParticleCollisionEvent> events;  // reused by every contact
};
