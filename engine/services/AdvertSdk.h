#pragma once
// The advertising-mediation SDK as the game drives it: one application key, two kinds of ad unit, availability and
// readiness checks, the show calls, and events for everything that happens to an advert. Events are raised on the
// main thread. A completed rewarded video raises opened, started, ended, rewarded, closed; a completed interstitial
// raises opened, show succeeded, closed; a show that cannot happen raises only its show-failed event.

#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class AdUnit { Interstitial, RewardedVideo };

// The revenue report of one shown advert; every field may be missing.
struct AdImpression {
    std::optional<std::string> adNetwork;
    std::optional<std::string> adUnit;
    std::optional<std::string> instanceName;
    std::optional<double> revenue;  // US dollars
};

class AdvertSdk {
public:
    virtual ~AdvertSdk() = default;

    // Start-up: each Init names the units it prepares; later calls add units.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void SetNetworkStateTracking(bool enabled) = 0;
    // Checks the integration and logs what it finds.
    virtual void ValidateIntegration() = 0;
    // The app went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // Interstitials must be loaded before they are ready.
    virtual void LoadInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded videos are kept loaded by the SDK itself.
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // Interstitial events.
    Event<> onInterstitialReady;
    Event<std::string> onInterstitialLoadFailed;  // the reason
    Event<> onInterstitialShowSucceeded;
    Event<std::string> onInterstitialShowFailed;
    Event<> onInterstitialClicked;
    Event<> onInterstitialOpened;
    Event<> onInterstitialClosed;

    // Rewarded-video events.
    Event<> onRewardedVideoOpened;
    Event<> onRewardedVideoClosed;
    Event<bool> onRewardedVideoAvailabilityChanged;
    Event<> onRewardedVideoStarted;
    Event<> onRewardedVideoEnded;
    Event<std::string> onRewardedVideoRewarded;  // the placement shown
    Event<std::string> onRewardedVideoShowFailed;

    // Revenue of each advert shown.
    Event<AdImpression> onImpressionSuccess;
};

}  // namespace engine
