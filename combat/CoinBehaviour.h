#pragma once
// A coin on the floor: its model (the first child) spins about the coin's up axis at 150 degrees per second.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

class CoinBehaviour : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 150;

    engine::Ref<engine::Transform> root;

protected:
    void Start() override;
    void Update() override;
};
