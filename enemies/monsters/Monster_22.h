#pragma once
// A bat: creeps at the hero while resting, flies at it and fires one aimed bullet from within 3.

#include "enemies/monsters/FlyingShooter.h"

class Monster_22 : public FlyingShooter {
public:
    Monster_22();
};
