#pragma once
// A web shot: it flies to where the hero stood at launch and on past it, reaching that point 1 / speed seconds after
// launch whatever the distance (its flight vector is the shooter-to-hero vector, not normalised). It leaves one web
// per shot: where the hero stood when it gets within half a unit of that point on the ground, or, when a wall stops
// it first, at the walkable point nearest to where it last was. A hit on the hero roots it for a second (speed 0)
// and deals the shot's damage, leaving no web. Each step's sweep covers the whole of that step's move, so it never
// passes through the hero or a wall.

#include "combat/EnemyBullet.h"
#include "engine/core/Object.h"
#include "engine/core/TemplateRef.h"

namespace engine {
class Transform;
}

class WebBullet : public EnemyBullet {
public:
    static constexpr float arriveDistance = 0.5f;  // on the ground, to where the hero stood
    static constexpr float rootSeconds = 1;        // of game time
    static constexpr float obstacleWebReach = 1;   // walkable point this near where it last was

    // Template: the web it leaves.
    engine::TemplateRef web;

    // This flight: the hero, where it stood at launch, whether the shot has left its web.
    engine::LifeRef<engine::Transform> hero;
    engine::Vector3 targetPos{0.0f};
    bool leftWeb = false;

    // Units per second along the flight (speed x the flight vector's length): the sweep reaches that far.
    [[nodiscard]] float Speed() const override;
    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override;
    void OnObstacleCollision(engine::Vector3 obstacle) override;
    void OnEntityCollision(EntityBase& entity) override;

protected:
    void Update() override;

private:
    void LeaveWeb(engine::Vector3 at);
};
