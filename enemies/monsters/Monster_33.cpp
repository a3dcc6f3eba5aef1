/*
 * Sets WalkingShooter to walk around the target, larger distance first.
 */
#include "enemies/monsters/Monster_33.h"

Monster_33::Monster_33() : WalkingShooter({CenterType::Target, 3, 1, false}) {}
