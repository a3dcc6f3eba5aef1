#pragma once
// Walks to a point 1 to 3 from itself, fires one aimed bullet, rests.

#include "enemies/monsters/WalkingShooter.h"

class Monster_4 : public WalkingShooter {
public:
    Monster_4();
};
