#pragma once
// A wisp: flies at the hero and fires an aimed fan of five from within 3.

#include "enemies/monsters/FlyingShooter.h"

class Monster_32 : public FlyingShooter {
public:
    Monster_32();
};
