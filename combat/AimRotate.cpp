/*
 * Scaling by the frame time keeps the spin equal at any frame rate.
 */
#include "combat/AimRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AimRotate::Update() {
    transform().Rotate(engine::Vector3(0, 1, 0), engine::Time::deltaTime() * degreesPerSecond, engine::Space::Self);
}
