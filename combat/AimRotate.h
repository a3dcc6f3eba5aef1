#pragma once
// The aim marker's spin: 200 degrees per second about its own up axis.

#include "engine/core/Component.h"

class AimRotate : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 200;

protected:
    void Update() override;
};
