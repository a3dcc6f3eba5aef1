#pragma once
// The small secondary projectile ("Bullet_Small") that monsters under the hero's holy touch or death nova fire:
// it deals the attacker's projectile damage once, to the first entity on its mask that it meets other than the
// monster it started from, and parks on that hit or on an obstacle. The attacker and that monster come with Init,
// never from the shared template.

#include "combat/BulletBase.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"

class SecondBullet : public BulletBase {
public:
    // Template.
    float speed = 8;  // units per second
    engine::LayerMask layerMask;

    engine::LifeRef<EntityBase> attacker;  // whose damage it deals and who counts as its shooter
    engine::LifeRef<EntityBase> victim;    // the monster it starts from, which it passes through

    [[nodiscard]] float Speed() const override { return speed; }
    [[nodiscard]] float RotateSpeed() const override { return 0; }
    // The attacker's damage; the projectile passes through `origin`.
    void Init(EntityBase& shooter, EntityBase& origin, int modifier, bool crit);
    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    void OnObstacleCollision(engine::Vector3 obstacle) override;
    void OnEntityCollision(EntityBase& entity) override;

protected:
    void Update() override;
};
