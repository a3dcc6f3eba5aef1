#pragma once
// A draining shot: straight ahead; a hit deals the damage and heals its shooter by a quarter of it.

#include "combat/EnemyBullet.h"

class HealingBullet : public EnemyBullet {
public:
    void OnEntityCollision(EntityBase& entity) override;

protected:
    void Update() override;
};
