#pragma once
// A breakable box: holds the room open until the hero breaks it.

#include "enemies/BreakableProp.h"

class BarrelBox : public BreakableProp {};
