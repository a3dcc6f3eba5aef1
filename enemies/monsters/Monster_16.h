#pragma once
// Chases for a second, swings three bullets (60, 90 and 120 degrees) at the hero, rests, and chases again.

#include "enemies/Monster.h"

class Monster_16 : public Monster {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "MeleeLeft"}; }

protected:
    void BuildMachine() override;
};
