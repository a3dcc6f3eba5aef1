#pragma once
// After a walk it fires, in turn, an aimed 4-way cross and an aimed 10-way ring; its rest may also fire the cross
// at once (seed 1 of 3), after which the next walk ends in the ring.

#include "enemies/monsters/Boss.h"

class Monster_9 : public Boss {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    void BuildMachine() override;
};
