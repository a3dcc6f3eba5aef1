#pragma once
// The advert SDK of the desktop build: adverts are the game's own, shown as an AdvertScreen in the current scene.
// Availability and length are options: Off (nothing available, loads fail), Instant (always available, an advert
// ends at the next frame without being drawn, a rewarded video counting as watched) or Normal (the screen with its
// countdown and close button). Interstitials load by the next frame. Events go out in the order of a real SDK:
// a rewarded video raises opened and started at its show, ended and rewarded when its countdown runs out, closed
// at its close; an interstitial raises opened and show succeeded at its show, closed at its close.

#include "engine/services/AdvertScreen.h"
#include "engine/services/AdvertSdk.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

enum class AdvertMode { Off, Instant, Normal };

class DesktopAdvertSdk : public AdvertSdk {
public:
    struct Options {
        AdvertMode mode = AdvertMode::Normal;
        float seconds = 5;  // countdown of a Normal advert
    };

    explicit DesktopAdvertSdk(Options options);
    ~DesktopAdvertSdk() override;
    DesktopAdvertSdk(const DesktopAdvertSdk&) = delete;
    DesktopAdvertSdk& operator=(const DesktopAdvertSdk&) = delete;

    // "off", "instant", "normal"; nothing for another text.
    [[nodiscard]] static std::optional<AdvertMode> ParseMode(std::string_view text);

    // The text of a language key (empty when there is none), for the screen's texts; unset, the screen shows its
    // built-in English.
    using TextSource = std::function<std::string(std::string_view key)>;
    TextSource text;
    // The texts of feature card `card` (0..cardCount-1) and of the countdowns.
    [[nodiscard]] static AdvertScreen::Texts TextsFor(AdvertScreen::Kind kind, int card, const TextSource& text);
    static constexpr int cardCount = 3;
    static constexpr const char* placement = "DefaultRewardedVideo";

    [[nodiscard]] const Options& options() const { return options_; }
    // The advert on screen; null when none.
    [[nodiscard]] AdvertScreen* Screen() const { return screen_.Get(); }

    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void SetNetworkStateTracking(bool) override {}
    void ValidateIntegration() override;
    void OnApplicationPause(bool) override {}
    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override;
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

private:
    AdvertScreen& Open(AdvertScreen::Kind kind);
    void Impression(AdvertScreen::Kind kind);

    Options options_;
    bool interstitialUnit_ = false;
    bool rewardedUnit_ = false;
    bool interstitialReady_ = false;
    bool loading_ = false;
    int nextCard_ = 0;
    Ref<AdvertScreen> screen_;
    // Lets a load that completes at the next frame know whether this SDK still exists.
    std::shared_ptr<DesktopAdvertSdk*> self_;
};

}  // namespace engine
