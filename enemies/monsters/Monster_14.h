#pragma once
// Walks to a point up to 3 from itself, fires one aimed bullet, rests.

#include "enemies/monsters/WalkingShooter.h"

class Monster_14 : public WalkingShooter {
public:
    Monster_14();
};
