#pragma once
// Drives the advert SDK (one for the whole game): initialises it with the application key and both ad units,
// listens to its events, holds game time at 0 while an advert is on screen, and runs the stored action when the
// advert closes. A rewarded video pays only when the SDK reported its reward; the reward is paid to the video that
// earned it, also when the SDK reports it after the close. While one rewarded video is being shown, another request
// is refused. At the close, game time returns to what the game pause asks for (0 while paused, else 1), after the
// paid action ran, so a pause opened meanwhile stays in force.

#include "core/Singleton.h"

#include <functional>
#include <string>

namespace engine {
struct AdImpression;
}

class AdsManager : public Singleton<AdsManager> {
public:
    using Action = std::function<void()>;

    // Rewarded videos: `onRewarded` runs after the video closed having paid; `onFailed` runs at once, inside this
    // call, when no video can be shown (none available, or one is already being shown).
    void ShowRewardedVideo(Action onRewarded, Action onFailed);
    // Interstitials: shown when one is ready, `onInterstitial` running at its close after a successful show;
    // otherwise a new load is requested and the action dropped.
    void ShowInterstitial(Action onInterstitial);
    [[nodiscard]] bool IsRewardedVideoReady() const;
    [[nodiscard]] bool IsInterstitialReady() const;

    // Start-up, run at creation.
    void Initialize();
    void InitInterstitial();
    void InitRewardedVideo();

    // Whether an advert is on screen (between its show request and its close).
    [[nodiscard]] bool IsShowing() const { return showingRewarded || showingInterstitial; }

    bool canReward = false;        // the SDK paid the rewarded video on screen
    bool canInterstitial = false;  // the interstitial on screen was shown successfully
    float timescale = 1;           // the engine's time scale when the advert opened
    Action onRewarded;             // the success action of the rewarded video on screen
    Action onInterstitial;         // the completion action of the interstitial on screen
    std::string idGooglePlay;      // the application key (setting "adsAppKey")
    std::string idAppleStore;      // the key of another store build (setting "adsAppKeyOtherStore"); unused here

    // Settings, and their values when unset.
    static constexpr const char* appKeySetting = "adsAppKey";
    static constexpr const char* otherStoreKeySetting = "adsAppKeyOtherStore";
    static constexpr const char* defaultAppKey = "stillshot-desktop";
    // The mediation platform named with every impression.
    static constexpr const char* mediationPlatform = "desktop_mediation";

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // Interstitial events.
    void InterstitialOnReady() {}
    void InterstitialOnLoadFailed(std::string) {}
    void InterstitialOnShowSucceeded();
    void InterstitialOnShowFailed(std::string);
    void InterstitialOnClicked() {}
    void InterstitialOnOpened();
    void InterstitialOnClosed();
    // Rewarded-video events.
    void RewardedVideoOnOpened();
    void RewardedVideoOnClosed();
    void RewardedVideoOnAvailabilityChanged(bool) {}
    void RewardedVideoOnStarted() {}
    void RewardedVideoOnEnded() {}
    void RewardedVideoOnRewarded(std::string placement);
    void RewardedVideoOnShowFailed(std::string reason);
    void ImpressionSuccessEvent(engine::AdImpression impression);

    void Subscribe(bool subscribe);
    // Back to the time scale the game pause asks for, when an open was recorded.
    void RestoreTimeScale();

    bool initialized = false;
    bool showingRewarded = false;
    bool showingInterstitial = false;
    bool openRecorded = false;  // an advert's open set the time scale to 0
    // The success action of a video that closed before the SDK reported its reward: paid if the reward follows
    // before the next rewarded video starts.
    Action lateReward;
};
