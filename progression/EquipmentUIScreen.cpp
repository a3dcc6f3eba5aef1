#include "progression/EquipmentUIScreen.h"

void EquipmentUIScreen::InitUI() {}

void EquipmentUIScreen::UpdateEquippedUI() {}

void EquipmentUIScreen::UpdateMaterialUI() {}

void EquipmentUIScreen::UpdateAttribute(int /*hp*/, int /*damage*/) {}
