#pragma once
// The talent page: one card per talent of the talent table, under the tab of its quality.

#include "engine/core/Component.h"

class TalentUIScreen : public engine::Behaviour {
public:
    void InitUI();
    // Redraws every card; the card of talent `id` plays its upgrade animation first (-1: none).
    void UpdateTalentUI(int id);
};
