#pragma once
// Flies straight at the hero and, once within range with more than 1 health, fires an aimed volley, then rests.

#include "enemies/Monster.h"

#include <vector>

class FlyingShooter : public Monster {
public:
    static constexpr float fireRange = 3;  // world units from the hero

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    FlyingShooter(bool creepWhileResting, std::vector<int> angles)
        : creepWhileResting(creepWhileResting), angles(std::move(angles)) {}

    void BuildMachine() override;

private:
    bool creepWhileResting;  // its rest walks at the hero slowly
    std::vector<int> angles;
};
