#pragma once
// Wanders between 2 and 4 from itself along paths and rests a while at each point.

#include "enemies/Monster.h"

class Monster_2 : public Monster {
protected:
    void BuildMachine() override;
};
