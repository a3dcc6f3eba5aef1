#pragma once
// The knight: after a rest it either chases the hero straight and swings at it, then wanders, or spins out an
// 8-way ring. Below half health it casts its spell once per life (a cast with nothing to place: it plays and ends).

#include "enemies/Monster.h"

class Monster_37 : public Monster {
public:
    bool reach50Percent = false;  // the half-health spell has been cast in this life

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override {
        return {"Run", "Melee2", "Spin", "CastSpell"};
    }

protected:
    void BuildMachine() override;
};
