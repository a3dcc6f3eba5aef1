#pragma once
// A boar: dashes at the hero from within 2.

#include "enemies/monsters/DashingMonster.h"

class Monster_25 : public DashingMonster {
public:
    Monster_25();
};
