#pragma once
// Rests, walks to a point 1 to 3 from the hero, fires one aimed bullet.

#include "enemies/monsters/WalkingShooter.h"

class Monster_33 : public WalkingShooter {
public:
    Monster_33();
};
