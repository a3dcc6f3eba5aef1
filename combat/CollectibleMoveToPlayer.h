#pragma once
// A drop that flies to the hero: after a delay it blends from where it lay to the hero in 0.35 s of game time
// along its curve, then goes back to its pool; a health drop heals the hero once on arrival (not a dead one). A
// drop whose target is gone goes back to its pool without healing.

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

class CollectibleMoveToPlayer : public engine::Behaviour {
public:
    static constexpr float flightSeconds = 0.35f;

    // Template: this drop heals; the blend factor over normalised flight time.
    bool isHP = false;
    engine::AnimationCurve curve;

    bool healed = false;
    engine::LifeRef<engine::Transform> playerPos;
    engine::Vector3 startPos{0.0f};
    float deltaTime = 0;  // seconds of game time in flight

    // Starts the flight to `target` after `secondDelayBeforeMove` seconds of game time.
    void Init(float secondDelayBeforeMove, engine::Transform& target);

private:
    void Step(float frameTime);
    void Arrive();
};
