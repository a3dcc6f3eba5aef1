#pragma once
// The base of the monsters' projectiles: a hit on an entity deals the shooter's damage as it was at Init (the
// volley's damage modifier does not change it) and goes back to the pool; a hit on an obstacle goes back to the
// pool. Each class moves itself, most of them with the usual step: move, sweep from lastPosition along the forward
// direction against `layerMask`, spin the model, lastPosition = here. A projectile that went back to its pool in a
// step does nothing more in that step.

#include "combat/BulletBase.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

class EntityBase;

class EnemyBullet : public BulletBase {
public:
    // Template.
    float speed = 5;                                    // units per second
    float rotateSpeed = 0;                              // degrees per second of the model's spin
    engine::Vector3 rotateDirection{0.0f, 0.0f, 1.0f};  // the spin's axis
    engine::AnimationCurve flyCurve;                    // height over the flight of a lobbed projectile (0 to 1)
    engine::LayerMask layerMask;                        // what the sweep looks for
    // Where a lobbed or falling projectile started.
    engine::Vector3 startPos{0.0f};

    [[nodiscard]] float Speed() const override { return speed; }
    [[nodiscard]] float RotateSpeed() const override { return rotateSpeed; }
    void OnObstacleCollision(engine::Vector3 obstacle) override;
    void OnEntityCollision(EntityBase& entity) override;

    // Whether it has gone back to its pool (in this step or before).
    [[nodiscard]] bool IsRecycled() const;
    // The hero (the scene object tagged "Player"), or null when there is none.
    [[nodiscard]] EntityBase* FindHero() const;
    // Where the shooter fires from: its fire point, else its own position; the projectile's own position when the
    // shooter is gone.
    [[nodiscard]] engine::Vector3 ShooterFirePoint() const;

protected:
    void Update() override {}
    // The usual step after this frame's move: sweep, spin, lastPosition. False when the sweep sent it back to its
    // pool.
    bool SweepAndSpin();
    // A straight flight off walls: while the shooter's wall bounce allows (rebounds made <= its bounceTime) it
    // turns off the wall, counting in `count`; otherwise it goes back to its pool. True when it turned.
    bool BounceOrRecycle(int& count);
};
