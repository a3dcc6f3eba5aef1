#pragma once
// The training dummy: stands still, hurts nobody, and dies when its health drops below 1.

#include "enemies/Monster.h"

class Monster_1 : public Monster {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {}; }

protected:
    void BuildMachine() override;
    [[nodiscard]] bool DealsContactDamage() const override { return false; }
};
