/*
 * Turns the coin's first child by degreesPerSecond times the frame time; a coin without children
 * has nothing to turn.
 */
#include "combat/CoinBehaviour.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CoinBehaviour::Start() { root = transform().childCount() > 0 ? transform().GetChild(0) : nullptr; }

void CoinBehaviour::Update() {
    if (engine::Transform* model = root.Get()) {
        model->Rotate(transform().up(), engine::Time::deltaTime() * degreesPerSecond, engine::Space::World);
    }
}
