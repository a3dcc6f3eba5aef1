#pragma once
// A mole: burrows and comes up 1 to 2 from the hero, then chases it.

#include "enemies/monsters/BurrowingMonster.h"

class Monster_26 : public BurrowingMonster {
public:
    Monster_26();
};
