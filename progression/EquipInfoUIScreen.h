#pragma once
// The slot detail: every owned item that fits one equip slot, the selected item's card, level, stats and abilities,
// and the buttons to equip or take it off and to upgrade it.

#include "core/ui/PopupBehaviour.h"

class EquipInfoUIScreen : public PopupBehaviour {
public:
    // Redraws the cards and the detail after an upgrade; nothing while closed.
    void RefreshUI();
};
