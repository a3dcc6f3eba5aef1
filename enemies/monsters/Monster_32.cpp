/*
 * Sets up FlyingShooter with five angles, 30 degrees apart and centred on 90.
 */
#include "enemies/monsters/Monster_32.h"

Monster_32::Monster_32() : FlyingShooter(false, {30, 60, 90, 120, 150}) {}
