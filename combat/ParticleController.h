#pragma once
// A pooled effect that returns itself to its pool a while after it is shown.

#include "engine/core/Component.h"

class ParticleController : public engine::Behaviour {
public:
    float waitTimeBeforeDespawn = 0.5f;  // seconds of game time (template)

protected:
    void OnEnable() override;
};
