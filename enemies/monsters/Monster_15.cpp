/*
 * Configures WalkingShooter with the same four values as Monster_14.
 */
#include "enemies/monsters/Monster_15.h"

Monster_15::Monster_15() : WalkingShooter({CenterType::Self, 3, 0, true}) {}
