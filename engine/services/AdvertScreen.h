#pragma once
// The desktop advert: a full-screen card drawn by the UI toolkit over everything else, advertising one of the
// game's own features. A countdown runs in real time (game time stands still under an advert); when it ends a
// rewarded video has been watched and the close button appears. A rewarded video can be skipped before that, which
// earns nothing. The screen reports to its owner (the desktop advert SDK) and destroys itself at its close.

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {

class Button;
class Text;

class AdvertScreen : public Behaviour {
public:
    enum class Kind { RewardedVideo, Interstitial };

    // The texts it shows; `{0}` in the countdowns stands for the whole seconds left.
    struct Texts {
        std::string label = "Advert";
        std::string title;
        std::string body;
        std::string rewardIn = "Reward in {0} s";
        std::string closeIn = "Close in {0} s";
        std::string rewardEarned = "Reward earned";
        std::string skip = "Skip";
    };

    struct Options {
        Kind kind = Kind::RewardedVideo;
        float seconds = 5;    // length of the countdown
        bool visible = true;  // false: nothing is drawn and the advert ends at the first frame (instant adverts)
        int card = 0;         // which feature card, for the colours
        Texts texts;
    };

    // What the owner hears: the countdown ran out (once), and the close (once; `watched` when it ran out before).
    std::function<void()> onWatched;
    std::function<void(bool watched)> onClosed;

    // A new screen on its own top-most canvas in the current scene.
    static AdvertScreen& Create(const Options& options);

    [[nodiscard]] const Options& options() const { return options_; }
    [[nodiscard]] float SecondsLeft() const;
    [[nodiscard]] bool IsWatched() const { return watched_; }
    // The buttons a player taps (null for an invisible screen); the close button is hidden until watched.
    [[nodiscard]] Button* CloseButton() const { return close_.Get(); }
    [[nodiscard]] Button* SkipButton() const { return skip_.Get(); }

    // Closes now: a close after the countdown, a skip before it.
    void Close();
    // Moves the countdown on as if `seconds` of real time had passed (developer view).
    void Advance(float seconds);

    // Above every canvas of the game.
    static constexpr int sortingOrder = 30000;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Finish();

    Options options_;
    float elapsed_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    Ref<Text> countdown_;
    Ref<Button> close_;
    Ref<Button> skip_;
};

}  // namespace engine
