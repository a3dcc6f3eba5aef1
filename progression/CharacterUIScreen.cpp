#include "progression/CharacterUIScreen.h"

void CharacterUIScreen::InitUI() {}

void CharacterUIScreen::UpdateUI() {}

void CharacterUIScreen::UpdateHeroUpgradeRequire() {}
