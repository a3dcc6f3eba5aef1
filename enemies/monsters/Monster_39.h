#pragma once
// The totem: it stands where it was spawned, hurts the hero by contact, and dies when its health is gone.

#include "enemies/Monster.h"

class Monster_39 : public Monster {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {}; }

protected:
    void BuildMachine() override;
};
