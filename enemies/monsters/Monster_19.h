#pragma once
// Its rest picks one of four moves: a walk, an aimed 12-way ring, an aimed 8-way ring or an aimed 6-way fan.

#include "enemies/monsters/Boss.h"

class Monster_19 : public Boss {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    void BuildMachine() override;
};
