/*
 * Supplies the walk's numbers; WalkingShooter does the rest, with reach 5.
 */
#include "enemies/monsters/Monster_13.h"

Monster_13::Monster_13() : WalkingShooter({CenterType::Self, 5, 0, true}) {}
