#pragma once
// Jumps to a random point 1 to 3 from where it was spawned, then fires a bullet along each of its angles from its
// current facing without aiming, and rests.

#include "enemies/Monster.h"
#include "engine/animation/AnimationCurve.h"

#include <vector>

class Monster_6 : public Monster {
public:
    std::vector<int> angles{0, 90, 180, 270};  // template; relative to the facing, 90 straight ahead
    engine::AnimationCurve curve;              // template: the jump's height over its course (0 to 1)

    void Initiallize() override;
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"CastSpell"}; }

protected:
    void BuildMachine() override;
};
