#pragma once
// The hero page: the heroes with the selected one marked, its level, health and damage with the next level's gain,
// the stats hero levels unlock, and the hero upgrade.

#include "engine/core/Component.h"

class CharacterUIScreen : public engine::Behaviour {
public:
    void InitUI();
    void UpdateUI();
    void UpdateHeroUpgradeRequire();
};
