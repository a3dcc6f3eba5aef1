#pragma once
// Walks a little around itself, then fires, in turn after each walk, a short aimed 3-way "Melee" fan and a wide
// aimed 5-way "Range" fan; faces the hero while it rests. Only the attack's hit frame ends a volley.

#include "enemies/monsters/Boss.h"

class Monster_8 : public Boss {
public:
    void OnEndAttack() override {}
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Melee", "Range"}; }

protected:
    void BuildMachine() override;
};
