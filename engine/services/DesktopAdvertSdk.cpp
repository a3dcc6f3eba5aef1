/*
 * Plays the game's own adverts through the general advert interface, using an AdvertScreen in
 * place of a network. Init enables the units, an interstitial must also be loaded, and a show call
 * opens a screen and raises the opening events and the revenue report. The remaining events come
 * later from the screen's callbacks. screen_ marks an advert in progress and blocks a second one;
 * self_ lets queued work find out whether this object still exists.
 */
#include "engine/services/DesktopAdvertSdk.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

DesktopAdvertSdk::DesktopAdvertSdk(Options options)
    : options_(options), self_(std::make_shared<DesktopAdvertSdk*>(this)) {
    // A negative length becomes 0, which counts as watched at the screen's first update.
    options_.seconds = std::max(0.0f, options_.seconds);
}

DesktopAdvertSdk::~DesktopAdvertSdk() {
    *self_ = nullptr;
    if (AdvertScreen* screen = screen_.Get()) {
        // The callbacks capture this object, and destroying the screen would still report a close,
        // so both are cleared first.
        screen->onWatched = nullptr;
        screen->onClosed = nullptr;
        screen->scene().Destroy(screen->gameObject());
    }
}

std::optional<AdvertMode> DesktopAdvertSdk::ParseMode(std::string_view text) {
    if (text == "off") return AdvertMode::Off;
    if (text == "instant") return AdvertMode::Instant;
    if (text == "normal") return AdvertMode::Normal;
    return std::nullopt;
}

// Starts from the default texts and replaces those for which the source has an entry. Cards count
// from 0 but keys from 1, so card 0 reads advert_title_1.
AdvertScreen::Texts DesktopAdvertSdk::TextsFor(AdvertScreen::Kind kind, int card, const TextSource& text) {
    AdvertScreen::Texts texts;
    const auto lookUp = [&text](const std::string& key, std::string& into) {
        if (!text) return;
        std::string found = text(key);
        // An empty result means no translation, so the default stays.
        if (!found.empty()) into = std::move(found);
    };
    const std::string number = std::to_string(1 + (card % cardCount));
    texts.title = "stillshot";
    lookUp("advert_label", texts.label);
    lookUp("advert_title_" + number, texts.title);
    lookUp("advert_text_" + number, texts.body);
    lookUp("advert_reward_in", texts.rewardIn);
    lookUp("advert_close_in", texts.closeIn);
    lookUp("advert_reward_earned", texts.rewardEarned);
    lookUp("advert_skip", texts.skip);
    if (kind == AdvertScreen::Kind::Interstitial) texts.rewardEarned.clear();
    return texts;
}

void DesktopAdvertSdk::Init(const std::string&, const std::vector<AdUnit>& units) {
    for (const AdUnit unit : units) {
        if (unit == AdUnit::Interstitial) interstitialUnit_ = true;
        // Only the first request for rewarded videos raises the availability event; naming the
        // unit again is silent. The flag is set before the event because the availability check
        // reads it.
        if (unit == AdUnit::RewardedVideo && !rewardedUnit_) {
            rewardedUnit_ = true;
            onRewardedVideoAvailabilityChanged.Invoke(IsRewardedVideoAvailable());
        }
    }
}

void DesktopAdvertSdk::ValidateIntegration() {
    // Indexed by the mode's numeric value, so the order here must match the enum's.
    static constexpr const char* modes[] = {"off", "instant", "normal"};
    Debug::Log(std::string("adverts: desktop adverts, ") + modes[static_cast<int>(options_.mode)] + ", " +
               std::to_string(static_cast<int>(options_.seconds)) + " s");
}

// interstitials

void DesktopAdvertSdk::LoadInterstitial() {
    // A second request is ignored while a load is pending or an advert is waiting, so each load
    // gives one answer.
    if (loading_ || interstitialReady_) return;
    loading_ = true;
    // An advert is never ready within the call that asks for it: the load completes at the next frame.
    MainThreadQueue::Default().Post([weak = std::weak_ptr<DesktopAdvertSdk*>(self_)] {
        const auto alive = weak.lock();
        // Null when the SDK was destroyed before the queue ran; the weak pointer does not keep it
        // alive.
        DesktopAdvertSdk* sdk = alive ? *alive : nullptr;
        if (!sdk) return;
        // Cleared before any event, so a handler may ask for another load straight away. Mode and
        // unit are checked only now, so an Init made after the load call still counts.
        sdk->loading_ = false;
        if (sdk->options_.mode == AdvertMode::Off || !sdk->interstitialUnit_) {
            sdk->onInterstitialLoadFailed.Invoke("no advert to show");
            return;
        }
        sdk->interstitialReady_ = true;
        sdk->onInterstitialReady.Invoke();
    });
}

bool DesktopAdvertSdk::IsInterstitialReady() const { return interstitialReady_ && !screen_.Get(); }

void DesktopAdvertSdk::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        onInterstitialShowFailed.Invoke("no interstitial ready");
        return;
    }
    // Used up by this show; the next one needs a new load.
    interstitialReady_ = false;
    Open(AdvertScreen::Kind::Interstitial);
    onInterstitialOpened.Invoke();
    onInterstitialShowSucceeded.Invoke();
    Impression(AdvertScreen::Kind::Interstitial);
}

// rewarded videos

bool DesktopAdvertSdk::IsRewardedVideoAvailable() const {
    return options_.mode != AdvertMode::Off && rewardedUnit_ && !screen_.Get() && Scene::Current();
}

void DesktopAdvertSdk::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        onRewardedVideoShowFailed.Invoke("no rewarded video available");
        return;
    }
    // The screen opens before the events, so handlers already find no other advert available.
    // Ended, rewarded and closed follow from the callbacks set in Open.
    Open(AdvertScreen::Kind::RewardedVideo);
    onRewardedVideoOpened.Invoke();
    onRewardedVideoStarted.Invoke();
    Impression(AdvertScreen::Kind::RewardedVideo);
}

// shared

AdvertScreen& DesktopAdvertSdk::Open(AdvertScreen::Kind kind) {
    AdvertScreen::Options screenOptions;
    screenOptions.kind = kind;
    // Instant mode combines a length of 0 with an invisible screen, so the advert is watched and
    // closed in a single update.
    screenOptions.seconds = options_.mode == AdvertMode::Instant ? 0.0f : options_.seconds;
    screenOptions.visible = options_.mode == AdvertMode::Normal;
    screenOptions.card = nextCard_;
    screenOptions.texts = TextsFor(kind, nextCard_, text);
    // Both kinds of advert share this counter, so the cards take turns across all shows.
    nextCard_ = (nextCard_ + 1) % cardCount;

    AdvertScreen& screen = AdvertScreen::Create(screenOptions);
    screen_ = &screen;
    if (kind == AdvertScreen::Kind::RewardedVideo) {
        // Setting the callbacks after Create misses nothing, as Create does not move the
        // countdown. The placement is read when the reward falls due, not when the show starts.
        screen.onWatched = [this] {
            onRewardedVideoEnded.Invoke();
            onRewardedVideoRewarded.Invoke(placement);
        };
        screen.onClosed = [this](bool) {
            // Released before the event, so a close handler can already show the next advert.
            screen_.Reset();
            onRewardedVideoClosed.Invoke();
        };
    } else {
        screen.onClosed = [this](bool) {
            screen_.Reset();
            onInterstitialClosed.Invoke();
        };
    }
    return screen;
}

// Raised at the start of a show, so a video that is skipped later is reported too.
void DesktopAdvertSdk::Impression(AdvertScreen::Kind kind) {
    AdImpression impression;
    impression.adNetwork = "house";
    impression.adUnit = kind == AdvertScreen::Kind::RewardedVideo ? "rewarded_video" : "interstitial";
    impression.instanceName = "desktop";
    impression.revenue = 0.0;  // the game's own adverts earn nothing
    onImpressionSuccess.Invoke(impression);
}

}  // namespace engine
