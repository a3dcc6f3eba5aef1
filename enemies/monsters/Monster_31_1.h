#pragma once
// The sandworm's corner turret: fires three aimed 3-way fans from its corner, rests, burrows for 2 s and comes up
// again at its own corner, wherever the hero went.

#include "enemies/Monster.h"

class Monster_31_1 : public Monster {
public:
    int top = 1;     // template: its corner across the room, +1 or -1
    int bottom = 1;  // template: its corner along the room, +1 or -1

    void Initiallize() override;
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Range", "Burrow", " Emerge"}; }

protected:
    void BuildMachine() override;
};
