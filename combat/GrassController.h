#pragma once
// A grass patch that rustles: anything entering its trigger spawns the rustle particle (asset list
// "ParticlePrefab") at the grass at height 0.5, parked again a second of game time later.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class GameObject;
}

class GrassController : public engine::Behaviour {
public:
    static constexpr float particleHeight = 0.5f;
    static constexpr float particleSeconds = 1;

    std::string grassParticleName;  // template

    void OnTriggerEnter(engine::Collider& other) override;
};
