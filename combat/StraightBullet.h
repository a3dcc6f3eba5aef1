#pragma once
// A monster's straight shot: flies ahead at its speed and hits what its mask finds. With the shooter's wall bounce
// it turns off walls, up to bounceTime + 1 times in one flight.

#include "combat/EnemyBullet.h"

class StraightBullet : public EnemyBullet {
public:
    int count = 0;  // rebounds made in this flight

    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    void OnObstacleCollision(engine::Vector3 obstacle) override;

protected:
    void Update() override;
};
