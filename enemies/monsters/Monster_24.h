#pragma once
// The shell gunner: walks, fires one aimed bullet, rests; hides invincible once at half health.

#include "enemies/monsters/HidingShooter.h"

class Monster_24 : public HidingShooter {};
