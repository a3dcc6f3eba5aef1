#pragma once
// Walks straight lines around the hero and ends each walk in an aimed random fan of 15 to 19 bullets (the same fan
// for its whole life), or fires three aimed 5-way "Range" fans with random pauses.

#include "enemies/monsters/Boss.h"

class Monster_27 : public Boss {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    void BuildMachine() override;
};
