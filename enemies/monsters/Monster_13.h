#pragma once
// Walks to a point up to 5 from itself, fires one aimed bullet, rests.

#include "enemies/monsters/WalkingShooter.h"

class Monster_13 : public WalkingShooter {
public:
    Monster_13();
};
