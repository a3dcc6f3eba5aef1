#include "progression/TalentUIScreen.h"

void TalentUIScreen::InitUI() {}

void TalentUIScreen::UpdateTalentUI(int /*id*/) {}
