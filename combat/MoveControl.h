#pragma once
// Movement and facing of an entity, a plain object its owner creates at set-up: the hero moves by a direction each
// physics step, and every entity turns its model root (first child) to face a direction while its own transform
// stays unrotated. A direction (x, y) on the ground faces the yaw 90 - atan2(y, x) degrees.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>

class EntityBase;

class MoveControl {
public:
    explicit MoveControl(EntityBase& entityBase);

    bool isMoving = false;
    bool isTurning = false;
    float targetAngle = 0;   // degrees of yaw
    float currentAngle = 0;  // degrees of yaw
    engine::Vector3 direction{0.0f};
    engine::Ref<EntityBase> entityBase;
    float tempTime = 0;  // game time of the last footstep sound

    [[nodiscard]] bool IsMoving() const { return isMoving; }
    [[nodiscard]] bool IsTurning() const { return isTurning; }

    // The ground direction (x, z) = (x, y); moving while it is not zero.
    void SetDirection(engine::Vector2 dir);
    // Faces a ground direction at once (callers always force the turn); the action runs after the turn.
    void SetRotate(engine::Vector2 dir, bool force, const std::function<void()>& actionAfterTurn = {});
    // The model root's yaw, degrees.
    void SetRotate(float angle);
    // One physics step along the direction at the owner's current speed, with a footstep sound every 0.25 s of
    // game time while a run is playing. Nothing when not moving or when the owner is gone or dead.
    void Move();

    static constexpr float footstepInterval = 0.25f;  // seconds of game time
};
