/*
 * Sets the dash distance of DashingMonster to 2, its only setting here.
 */
#include "enemies/monsters/Monster_25.h"

Monster_25::Monster_25() : DashingMonster(2) {}
