#pragma once
// The exit gate's trigger: when the hero (a collider tagged "Player") walks in, the HUD fades to black and the
// gate action runs once the screen is dark. The action runs at most once; a second touch finds it gone.

#include "engine/core/Component.h"

#include <functional>

class GateTriggerControl : public engine::Behaviour {
public:
    std::function<void()> action;

    void OnTriggerEnter(engine::Collider& other) override;
};
