#pragma once
// The projectile of the hero's and the shadow clone's volleys. It carries the shot abilities of its shooter (taken
// at Init): wall rebounds, the flight back to the shooter, ricochet, pierce, headshot and the execute of weakened
// monsters; the carrying projectile of a volley (the first of the front row) triggers the shooter's on-hit
// abilities on each victim it meets for the first time. Every per-flight field starts clean at each Init and when
// the projectile is parked.

#include "combat/BulletBase.h"
#include "engine/core/Object.h"

#include <vector>

class PlayerBullet : public BulletBase {
public:
    static constexpr float returnDistance = 0.75f;  // a returning projectile parks this near its shooter
    static constexpr int executeChance = 50;        // in 100, at or below the shooter's health threshold
    static constexpr int headshotChance = 10;       // in 100

    // Template.
    float speed = 10;                          // units per second
    float rotateSpeed = 0;                     // degrees per second of the model's spin
    engine::Vector3 rotateDirection{0, 0, 1};  // spin axis of the model
    float knockbackForce = 10;

    // This flight.
    int bounceCount = 0;    // obstacle rebounds made
    int ricochetCount = 0;  // ricochet jumps made
    int bounceReduce = 0;   // percent from the second rebound on
    int damageReduce = 0;   // accumulated ricochet or pierce change, percent, 0 down to -90
    std::vector<engine::LifeRef<engine::GameObject>> listRicochet;  // ricochet origins and destinations

    [[nodiscard]] float Speed() const override { return speed; }
    [[nodiscard]] float RotateSpeed() const override { return rotateSpeed; }
    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    void OnObstacleCollision(engine::Vector3 obstacle) override;
    void OnEntityCollision(EntityBase& entity) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ResetFlight();
    [[nodiscard]] bool HasDamaged(const EntityBase& entity) const;
    void Kill(EntityBase& victim);
};
