#include "progression/EquipInfoUIScreen.h"

void EquipInfoUIScreen::RefreshUI() {}
