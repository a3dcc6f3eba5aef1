/*
 * Sets BurrowingMonster to emerge 1 to 2 away, larger distance first, without firing.
 */
#include "enemies/monsters/Monster_26.h"

Monster_26::Monster_26() : BurrowingMonster({2, 1, false}) {}
