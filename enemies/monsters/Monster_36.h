#pragma once
// A mole gunner: burrows, comes up 2 to 4 from the hero and fires at it, then chases it.

#include "enemies/monsters/BurrowingMonster.h"

class Monster_36 : public BurrowingMonster {
public:
    Monster_36();
};
