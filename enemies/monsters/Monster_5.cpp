/*
 * Hands WalkingShooter a shorter walk: farthest 2, nearest 0.5, walking first.
 */
#include "enemies/monsters/Monster_5.h"

Monster_5::Monster_5() : WalkingShooter({CenterType::Self, 2, 0.5f, true}) {}
