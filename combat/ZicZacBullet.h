#pragma once
// A weaving shot: its centre flies straight ahead from the shooter's fire point while the projectile swings across
// it, sin(game time x frequency) x magnitude along the right direction it was fired with. The phase is the game's
// clock, so shots fired together weave in step. Walls as for the straight shot.

#include "combat/EnemyBullet.h"

class ZicZacBullet : public EnemyBullet {
public:
    int count = 0;  // rebounds made in this flight
    // Template: radians per second of game time, and units to either side.
    float frequency = 10;
    float magnitude = 0.5f;
    // Set at Init: the swing's direction and the centre it swings about.
    engine::Vector3 axis{1.0f, 0.0f, 0.0f};
    engine::Vector3 pos{0.0f};

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    void OnObstacleCollision(engine::Vector3 obstacle) override;

protected:
    void Update() override;

private:
    [[nodiscard]] engine::Vector3 Offset() const;
};
