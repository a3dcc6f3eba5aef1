#pragma once
// A rhino: dashes at the hero from within 3.

#include "enemies/monsters/DashingMonster.h"

class Monster_35 : public DashingMonster {
public:
    Monster_35();
};
