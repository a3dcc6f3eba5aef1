/*
 * Keeps movement and facing apart: SetDirection stores a ground vector that Move applies on later
 * steps, while SetRotate turns the model root at once. An entity can therefore face one way and
 * move another.
 */
#include "combat/MoveControl.h"

#include "combat/CombatHooks.h"
#include "combat/EntityBase.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace {
constexpr float degreesPerRadian = 57.29578f;
}

MoveControl::MoveControl(EntityBase& owner) : entityBase(&owner) {}

void MoveControl::SetDirection(engine::Vector2 dir) {
    // The length is kept, so (0.5, 0) moves at half the owner's speed.
    direction = engine::Vector3(dir.x, 0.0f, dir.y);
    isMoving = dir != engine::Vector2(0.0f);
}

void MoveControl::SetRotate(engine::Vector2 dir, bool /*force*/, const std::function<void()>& actionAfterTurn) {
    // For example (0, 1) gives 90 - 90 = 0 and (1, 0) gives 90 - 0 = 90.
    targetAngle = 90.0f - std::atan2(dir.y, dir.x) * degreesPerRadian;
    SetRotate(targetAngle);
    isTurning = false;
    if (actionAfterTurn) actionAfterTurn();
}

void MoveControl::SetRotate(float angle) {
    currentAngle = angle;
    EntityBase* owner = entityBase.Get();
    if (!owner) return;
    if (engine::Transform* model = owner->root.Get()) model->SetLocalRotation(engine::math::Euler(0.0f, angle, 0.0f));
}

void MoveControl::Move() {
    EntityBase* owner = entityBase.Get();
    if (!isMoving || !owner || owner->IsDead()) return;
    owner->transform().Translate(direction * engine::Time::deltaTime() * owner->currentMoveSpeed, engine::Space::World);
    const float now = engine::Time::time();
    // The timer restarts even when no run is playing and no sound is made.
    if (now - tempTime > footstepInterval) {
        tempTime = now;
        if (CombatHooks::IsPlaying()) CombatHooks::PlaySound(engine::Random::Range(3, 7));
    }
}
