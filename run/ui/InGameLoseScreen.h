#pragma once
// The result of a lost run: the win screen's behaviour on a screen object of its own, in the look of a loss.

#include "run/ui/InGameWinScreen.h"

class InGameLoseScreen : public InGameWinScreen {
public:
    // The screen under `layer`.
    static InGameLoseScreen& Create(engine::Transform& layer);
};
