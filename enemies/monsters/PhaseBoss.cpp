/*
 * Gives bosses their health display setup and a random fan whose first shot goes straight ahead.
 */
#include "enemies/monsters/PhaseBoss.h"

#include "run/LevelManager.h"

void PhaseBoss::InitHpSlider() {
    if (LevelManager* run = LevelManager::Existing()) run->EnableSlider(false);
    UpdateHp();
}

std::vector<int> PhaseBoss::RandomAngle(int count, int min, int max) {
    std::vector<int> angles;
    angles.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        // The wobble can leave the range: for 30 to 60, the results run from 25 (30 - 5) to 64 (59
        // + 5).
        angles.push_back(i == 0 ? 90 : Face().RandomRange(min, max) + Face().RandomRange(-5, 6));
    }
    return angles;
}
