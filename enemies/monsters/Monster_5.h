#pragma once
// Walks to a point 0.5 to 2 from itself, fires one aimed bullet, rests.

#include "enemies/monsters/WalkingShooter.h"

class Monster_5 : public WalkingShooter {
public:
    Monster_5();
};
