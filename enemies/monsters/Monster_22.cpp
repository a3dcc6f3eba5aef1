/*
 * Sets up FlyingShooter with one angle, 90, so a volley is one bullet.
 */
#include "enemies/monsters/Monster_22.h"

Monster_22::Monster_22() : FlyingShooter(true, {90}) {}
