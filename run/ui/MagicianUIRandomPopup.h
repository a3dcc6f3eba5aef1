#pragma once
// The magician's free wheel in the intro room of every chapter after the first: three coin slots (no amount
// shown) and three abilities (two of the first chapter's candidates and one of the angel's). A coin prize goes to
// the run's coins with the in-run fly-in; an ability is installed. A second after the pay-out the wheel closes, and
// a quarter of a second later (real time) the pause is released, the magician leaves and the interstitial plays.

#include "run/ui/MagicianUIPopup.h"

class MagicianUIRandomPopup : public MagicianUIPopup {
public:
    static constexpr float closeSeconds = 1.0f;
    static constexpr float releaseSeconds = 0.25f;

    // The popup under `layer`.
    static MagicianUIRandomPopup& Create(engine::Transform& layer);

    void InitUI() override;
    void OnDone() override;

private:
    void End();
};
