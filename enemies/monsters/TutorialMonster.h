#pragma once
// The tutorial's target: the training dummy under the tutorial's own template and monster row.

#include "enemies/monsters/Monster_1.h"

class TutorialMonster : public Monster_1 {};
