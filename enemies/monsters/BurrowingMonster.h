#pragma once
// Rests once, then alternates for good between burrowing (2 to 3 s underground, emerging at a random point near the
// hero) and chasing the hero for 3 s; a gunner also fires one aimed shot after each emergence.

#include "enemies/Monster.h"

class BurrowingMonster : public Monster {
public:
    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override;

protected:
    struct Emerge {
        float maxDistance = 2;  // from the hero
        float minDistance = 1;
        bool shoots = false;
    };
    explicit BurrowingMonster(Emerge emerge) : emerge(emerge) {}

    void BuildMachine() override;

private:
    Emerge emerge;
};
