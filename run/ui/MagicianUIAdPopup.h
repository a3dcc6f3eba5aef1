#pragma once
// The magician's wheel after the final boss: gems and coins with their amounts, one spin for a rewarded video.
// Gems go to the account at once (the currency bar shows them fly in), coins to the run. The back button appears
// 1.5 s after opening (real time) while the video has not started the spin, and leaves without a prize. Two
// seconds after the pay-out the wheel closes, releases its pause and the magician leaves.

#include "run/ui/MagicianUIPopup.h"

class MagicianUIAdPopup : public MagicianUIPopup {
public:
    static constexpr float backButtonSeconds = 1.5f;
    static constexpr float closeSeconds = 2.0f;

    engine::Ref<UIButton> buttonBack;
    bool delayShowBackButton = false;

    // The popup under `layer`.
    static MagicianUIAdPopup& Create(engine::Transform& layer);

    void Open() override;
    void InitUI() override;
    void OnDone() override;
    void ButtonStartCallback() override;
    void OnClickBack();

protected:
    void Awake() override;

private:
    void OnVideoWatched();
    void ShowBackButton();
};
