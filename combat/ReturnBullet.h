#pragma once
// A boomerang: it flies ahead; a wall stops it, and a second later it flies back to its shooter at twice its speed
// and goes back to its pool within 1 of it (at once when the shooter is dead or gone). It turns back once per
// flight: a wall on the way back ends it. With healOnHit a hit heals the shooter by the damage.

#include "combat/EnemyBullet.h"

class ReturnBullet : public EnemyBullet {
public:
    // Template.
    bool healOnHit = false;
    bool returnOnAwake = false;  // flies back from the start (set on the copies some summoners place)

    static constexpr float returnDelay = 1;  // seconds of game time against the wall
    static constexpr float recycleDistance = 1;

    void OnObstacleCollision(engine::Vector3 obstacle) override;
    void OnEntityCollision(EntityBase& entity) override;
    [[nodiscard]] bool IsReturning() const { return returning; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartReturn();

    float keptSpeed = 0;  // the speed at enabling
    bool returning = false;
    bool returnScheduled = false;
};
