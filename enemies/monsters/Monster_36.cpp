/*
 * Sets BurrowingMonster to emerge 2 to 4 away and to fire.
 */
#include "enemies/monsters/Monster_36.h"

Monster_36::Monster_36() : BurrowingMonster({4, 2, true}) {}
