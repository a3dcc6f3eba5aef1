#pragma once
// Walks straight lines to points 2 to 5 from where the hero stood when the walk began, resting between walks.

#include "enemies/Monster.h"

class Monster_3 : public Monster {
protected:
    void BuildMachine() override;
};
