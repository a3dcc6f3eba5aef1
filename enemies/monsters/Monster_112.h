#pragma once
// The creep a splitting monster breaks into: chases the hero from its first frame, for good.

#include "enemies/Monster.h"

class Monster_112 : public Monster {
protected:
    void BuildMachine() override;
};
