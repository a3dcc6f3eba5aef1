#pragma once
// Walks and fires in turn a 3-way "Melee" and a 5-way "Range" fan, aimed; once a life, when its health falls to
// half, it runs to the middle of the room, whatever it is doing, and sprays 60 bullets in random directions, one
// every 200 ms, before it takes up its fans again.

#include "enemies/monsters/Boss.h"

class Monster_17 : public Boss {
public:
    bool reachThreseHold = false;  // the half-health run has started in this life

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Melee", "Range", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
