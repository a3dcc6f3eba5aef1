/*
 * Supplies the walk's numbers; WalkingShooter does the rest, with reach 3.
 */
#include "enemies/monsters/Monster_14.h"

Monster_14::Monster_14() : WalkingShooter({CenterType::Self, 3, 0, true}) {}
