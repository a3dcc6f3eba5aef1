#pragma once
// A lobbed shot: it flies along the direction it was fired in for the distance the shooter measured to the hero
// (or near it), over the ground line from its start to that landing point at its speed, raised by flyCurve, and
// lands at height 0 plus the curve's end value. Landing may explode, hurting the hero within explodeRadius; a hit
// on the way is a common hit, without an explosion. A speed of 0 lands at once.

#include "combat/EnemyBullet.h"
#include "combat/RandomType.h"
#include "engine/core/TemplateRef.h"

class CurveBullet : public EnemyBullet {
public:
    // Template.
    RandomType randomType = RandomType::NoRandom;
    bool explodeOnHit = false;
    float explodeRadius = 1;
    engine::TemplateRef explosion;  // particle template, spawned into "Particles"

    // Set at Init.
    float elapsed = 0;   // seconds of flight
    float distance = 0;  // ground length of the flight
    engine::Vector3 direction{0.0f, 0.0f, 1.0f};

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    // Where it comes down (at height 0).
    [[nodiscard]] engine::Vector3 LandingPoint() const;

    static constexpr float aroundTargetMin = 0.5f;
    static constexpr float aroundTargetMax = 2.0f;

protected:
    void Update() override;

private:
    void Explode();
};
