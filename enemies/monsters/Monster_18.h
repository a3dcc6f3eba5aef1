#pragma once
// Walks, then fires in turn an aimed 5-way "Range" fan and two aimed 3-way "PowerJab" fans 200 ms apart; faces
// the hero while it rests.

#include "enemies/monsters/Boss.h"

class Monster_18 : public Boss {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range", "PowerJab"}; }

protected:
    void BuildMachine() override;
};
