#pragma once
// Test double of the advert SDK: availability is set by the test, every call is counted, and the test raises the
// SDK's events itself (the events are public) or plays a whole advert with the helpers below.

#include "engine/services/AdvertSdk.h"

namespace engine {

class FakeAdvertSdk : public AdvertSdk {
public:
    // What the SDK answers.
    bool rewardedVideoAvailable = false;
    bool interstitialReady = false;

    // What it was asked.
    std::string appKey;
    std::vector<AdUnit> units;  // every unit named by the Init calls, in order
    int loadRequests = 0;
    int interstitialShows = 0;
    int rewardedVideoShows = 0;
    bool networkStateTracking = false;
    int integrationChecks = 0;
    std::vector<bool> pauseNotices;

    void Init(const std::string& key, const std::vector<AdUnit>& initUnits) override;
    void SetNetworkStateTracking(bool enabled) override { networkStateTracking = enabled; }
    void ValidateIntegration() override { ++integrationChecks; }
    void OnApplicationPause(bool paused) override { pauseNotices.push_back(paused); }
    void LoadInterstitial() override { ++loadRequests; }
    [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitialShows; }
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return rewardedVideoAvailable; }
    void ShowRewardedVideo() override { ++rewardedVideoShows; }

    // The events of a rewarded video watched to the end (opened, started, ended, rewarded, closed), or of one
    // closed early (opened, started, closed).
    void PlayRewardedVideo(bool watchedToEnd, const std::string& placement = "DefaultRewardedVideo");
    // The events of a completed interstitial: opened, show succeeded, closed.
    void PlayInterstitial();
};

}  // namespace engine
