#pragma once
// What the phase bosses share: a boss shows its health on the HUD's boss bar (the experience bar gives way to it
// while it lives) instead of a bar over its head, and draws its random fans.

#include "enemies/Monster.h"

#include <vector>

class PhaseBoss : public Monster {
public:
    void InitHpSlider() override;

protected:
    // A fan of `count` angles: 90 first, each other one in [min, max) plus a wobble in [-5, 6).
    [[nodiscard]] std::vector<int> RandomAngle(int count, int min, int max);
};
