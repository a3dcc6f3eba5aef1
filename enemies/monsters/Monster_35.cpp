/*
 * Sets the dash distance of DashingMonster to 3, its only setting here.
 */
#include "enemies/monsters/Monster_35.h"

Monster_35::Monster_35() : DashingMonster(3) {}
