/*
 * Hands WalkingShooter its walk limits: farthest 3, nearest 1, walking first.
 */
#include "enemies/monsters/Monster_4.h"

Monster_4::Monster_4() : WalkingShooter({CenterType::Self, 3, 1, true}) {}
