#pragma once
// A coin wheel (six coin slots with their amounts) whose prize goes to the run's coins; a second after the pay-out
// it closes, releases its pause and the magician leaves. Nothing in a run opens it yet: it is the wheel for a run's
// start.

#include "run/ui/MagicianUIPopup.h"

class MagicianUIBeginPopup : public MagicianUIPopup {
public:
    static constexpr float closeSeconds = 1.0f;

    // The popup under `layer`.
    static MagicianUIBeginPopup& Create(engine::Transform& layer);

    void InitUI() override;
    void OnDone() override;
};
