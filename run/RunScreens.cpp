/*
 * Empties the screen slots, which are static and outlive any single run.
 */
#include "run/RunScreens.h"

void RunScreens::Clear() {
    abilityUIScreen = nullptr;
    reviveUIPopup = nullptr;
    inGameWinScreen = nullptr;
    inGameLoseScreen = nullptr;
    applyReward = nullptr;
    selectChapter = nullptr;
}
