#pragma once
// The juggernaut: after a rest it either chases the hero and dashes at it from within 3, or charges in a straight
// line through where the hero stood to the wall, firing to both sides every 0.25 s.

#include "enemies/monsters/Boss.h"

class Monster_30 : public Boss {
public:
    float tempTime = 0;  // game time of its last side shot

    static constexpr float sideShotSeconds = 0.25f;
    static constexpr float sideFireRadius = 0.5f;

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "DashAttack"}; }

protected:
    void BuildMachine() override;

private:
    void FireSides();
};
