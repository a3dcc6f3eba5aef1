#pragma once
// Rests, then runs at the hero and, once within its dash range, dashes at triple speed to where the hero stood.

#include "enemies/Monster.h"

class DashingMonster : public Monster {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "DashAttack"}; }

protected:
    explicit DashingMonster(float dashRange) : dashRange(dashRange) {}

    void BuildMachine() override;

private:
    float dashRange;  // world units from the hero
};
