/*
 * Turns the SDK's events into a small state machine. A show request stores the caller's action and
 * raises a showing flag, the opened event freezes game time, and the closed or show-failed event
 * lowers the flag, releases the action and restores time. The flag is lowered before a stored
 * action runs, so IsShowing() is already false inside it unless that action starts another advert.
 * Both advert kinds share the time-scale bookkeeping, which is why a request is refused while
 * either kind is showing.
 */
#include "services/AdsManager.h"

#include "core/GameSettings.h"
#include "core/GameUpdate.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "services/Tracking.h"

#include <array>
#include <charconv>

namespace {

engine::AdvertSdk& Sdk() { return engine::ServiceBackends::Adverts(); }

// The revenue as text in the C locale (shortest form that reads back the same); empty when absent.
std::string RevenueText(const std::optional<double>& revenue) {
    if (!revenue) return {};
    // The shortest form of a double takes at most 24 characters, so 64 hold any value; 0.25
    // becomes "0.25".
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *revenue);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

// Catches a std::exception from a caller's action, so the event handler that ran it still reaches
// its later steps, such as restoring game time and audio. An empty action is skipped.
void RunGuarded(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("adverts: the ") + what + " failed: " + error.what());
    }
}

}  // namespace

void AdsManager::Awake() {
    dontDestroyOnLoad = true;
    Singleton<AdsManager>::Awake();
    // A second instance stops here: its `initialized` stays false, so its OnDestroy does not touch
    // the SDK's events.
    if (Existing() != this) return;
    Initialize();
}

void AdsManager::Initialize() {
    if (initialized) return;
    initialized = true;
    idGooglePlay = GameSettings::Get(appKeySetting);
    // Only this key has a fallback; the other store's key stays empty when its setting is empty.
    if (idGooglePlay.empty()) idGooglePlay = defaultAppKey;
    idAppleStore = GameSettings::Get(otherStoreKeySetting);
    // The handlers are linked before either Init call, so events the SDK raises during
    // initialisation or the first load already reach them.
    Subscribe(true);
    InitInterstitial();
    InitRewardedVideo();
    Sdk().SetNetworkStateTracking(true);
    Sdk().ValidateIntegration();
}

// The interstitial unit needs an explicit load request: one here, one after each successful show,
// and one when a show is asked for and none is ready.
void AdsManager::InitInterstitial() {
    Sdk().Init(idGooglePlay, {engine::AdUnit::Interstitial});
    Sdk().LoadInterstitial();
}

void AdsManager::InitRewardedVideo() { Sdk().Init(idGooglePlay, {engine::AdUnit::RewardedVideo}); }

// Adds or removes the same list of handlers, so an event linked here is also unlinked at
// destruction. Removal passes newly built delegates and so relies on delegates comparing equal by
// object and method.
void AdsManager::Subscribe(bool subscribe) {
    engine::AdvertSdk& sdk = Sdk();
    const auto link = [subscribe](auto& event, auto handler) {
        if (subscribe)
            event.AddUnique(handler);
        else
            event.Remove(handler);
    };
    link(sdk.onInterstitialReady, engine::Delegate<void()>(this, &AdsManager::InterstitialOnReady));
    link(sdk.onInterstitialLoadFailed,
         engine::Delegate<void(std::string)>(this, &AdsManager::InterstitialOnLoadFailed));
    link(sdk.onInterstitialShowSucceeded, engine::Delegate<void()>(this, &AdsManager::InterstitialOnShowSucceeded));
    link(sdk.onInterstitialShowFailed,
         engine::Delegate<void(std::string)>(this, &AdsManager::InterstitialOnShowFailed));
    link(sdk.onInterstitialClicked, engine::Delegate<void()>(this, &AdsManager::InterstitialOnClicked));
    link(sdk.onInterstitialOpened, engine::Delegate<void()>(this, &AdsManager::InterstitialOnOpened));
    link(sdk.onInterstitialClosed, engine::Delegate<void()>(this, &AdsManager::InterstitialOnClosed));
    link(sdk.onRewardedVideoOpened, engine::Delegate<void()>(this, &AdsManager::RewardedVideoOnOpened));
    link(sdk.onRewardedVideoClosed, engine::Delegate<void()>(this, &AdsManager::RewardedVideoOnClosed));
    link(sdk.onRewardedVideoAvailabilityChanged,
         engine::Delegate<void(bool)>(this, &AdsManager::RewardedVideoOnAvailabilityChanged));
    link(sdk.onRewardedVideoStarted, engine::Delegate<void()>(this, &AdsManager::RewardedVideoOnStarted));
    link(sdk.onRewardedVideoEnded, engine::Delegate<void()>(this, &AdsManager::RewardedVideoOnEnded));
    link(sdk.onRewardedVideoRewarded, engine::Delegate<void(std::string)>(this, &AdsManager::RewardedVideoOnRewarded));
    link(sdk.onRewardedVideoShowFailed,
         engine::Delegate<void(std::string)>(this, &AdsManager::RewardedVideoOnShowFailed));
    link(sdk.onImpressionSuccess,
         engine::Delegate<void(engine::AdImpression)>(this, &AdsManager::ImpressionSuccessEvent));
}

void AdsManager::OnDestroy() {
    // The handlers point at this object, so they must leave the SDK's events before it is gone.
    if (initialized) Subscribe(false);
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::OnApplicationPause(bool paused) { Sdk().OnApplicationPause(paused); }

// rewarded videos

bool AdsManager::IsRewardedVideoReady() const { return Sdk().IsRewardedVideoAvailable(); }

void AdsManager::ShowRewardedVideo(Action success, Action failure) {
    // An interstitial on screen refuses the request too. A refusal changes no member, so a late
    // reward still owed to the previous video stays payable.
    if (showingRewarded || showingInterstitial || !Sdk().IsRewardedVideoAvailable()) {
        RunGuarded(failure, "failure action of a rewarded video");
        return;
    }
    lateReward = nullptr;  // a reward reported from now on belongs to this video
    canReward = false;
    onRewarded = std::move(success);
    // All state is set before the SDK call, so the handlers find it complete even if the SDK
    // raises events inside that call.
    showingRewarded = true;
    Sdk().ShowRewardedVideo();
}

void AdsManager::RewardedVideoOnOpened() {
    // The reward flag starts afresh at the open, so only a reward reported after it counts.
    canReward = false;
    lateReward = nullptr;
    timescale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    openRecorded = true;
    engine::AudioListener::SetPause(true);
}

void AdsManager::RewardedVideoOnRewarded(std::string) {
    // While the video is still showing, the reward only sets a flag and the action waits for the
    // close.
    if (showingRewarded) {
        canReward = true;
        return;
    }
    // Reported after the close: the video that closed earns it, once.
    const Action late = std::move(lateReward);
    // Cleared before the action runs, so a repeated report finds nothing to pay.
    lateReward = nullptr;
    RunGuarded(late, "success action of a rewarded video");
}

// With the order open, reward, close, `canReward` is set and the action runs here. With open,
// close, reward, the action is parked in `lateReward` and RewardedVideoOnRewarded runs it. A close
// that arrives with no video showing, for example after a failed show, is ignored.
void AdsManager::RewardedVideoOnClosed() {
    if (!showingRewarded) return;
    showingRewarded = false;
    Action paid = std::move(onRewarded);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    onRewarded = nullptr;
    if (canReward) {
        canReward = false;
        RunGuarded(paid, "success action of a rewarded video");
    } else {
        lateReward = std::move(paid);
    }
    RestoreTimeScale();
    engine::AudioListener::SetPause(false);
}

// Unwinds like a close but pays nothing: the success action is dropped, not parked for a late
// reward.
void AdsManager::RewardedVideoOnShowFailed(std::string reason) {
    if (!showingRewarded) return;
    engine::Debug::LogWarning("adverts: the rewarded video could not be shown: " + reason);
    showingRewarded = false;
    onRewarded = nullptr;
    canReward = false;
    RestoreTimeScale();
    engine::AudioListener::SetPause(false);
}

// interstitials

bool AdsManager::IsInterstitialReady() const { return Sdk().IsInterstitialReady(); }

void AdsManager::ShowInterstitial(Action done) {
    if (IsShowing()) return;
    if (!Sdk().IsInterstitialReady()) {
        // This load serves a later request; the present one ends here without its action.
        Sdk().LoadInterstitial();
        return;
    }
    canInterstitial = false;
    onInterstitial = std::move(done);
    showingInterstitial = true;
    Sdk().ShowInterstitial();
}

void AdsManager::InterstitialOnOpened() {
    timescale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    openRecorded = true;
}

// Success only marks the advert, and its action waits for the close. The next interstitial is
// requested already now, while this one may still be on screen.
void AdsManager::InterstitialOnShowSucceeded() {
    canInterstitial = true;
    Sdk().LoadInterstitial();
}

// Requests no new load; the next ShowInterstitial does so if none is ready.
void AdsManager::InterstitialOnShowFailed(std::string reason) {
    if (!showingInterstitial) return;
    engine::Debug::LogWarning("adverts: the interstitial could not be shown: " + reason);
    showingInterstitial = false;
    onInterstitial = nullptr;
    canInterstitial = false;
    RestoreTimeScale();
}

void AdsManager::InterstitialOnClosed() {
    if (!showingInterstitial) return;
    showingInterstitial = false;
    Action done = std::move(onInterstitial);
    onInterstitial = nullptr;
    // A close without an earlier show success drops the action.
    if (canInterstitial) {
        canInterstitial = false;
        RunGuarded(done, "completion of an interstitial");
    }
    RestoreTimeScale();
}

// shared

void AdsManager::RestoreTimeScale() {
    // Without a recorded open, as when a show fails before opening, the time scale was not changed
    // here and must be left alone.
    if (!openRecorded) return;
    openRecorded = false;
    engine::Time::SetTimeScale(GameUpdate::isPause ? 0.0f : 1.0f);
}

// The currency is always given as USD; no conversion takes place here.
void AdsManager::ImpressionSuccessEvent(engine::AdImpression impression) {
    Tracking::AdImpressionIS(std::string(mediationPlatform), impression.adNetwork, impression.adUnit,
                             impression.instanceName, std::string("USD"), RevenueText(impression.revenue));
}
