/*
 * Stores what Init is given and replays whole adverts by raising the public events in sequence, on
 * the calling thread.
 */
#include "engine/services/FakeAdvertSdk.h"

namespace engine {

void FakeAdvertSdk::Init(const std::string& key, const std::vector<AdUnit>& initUnits) {
    appKey = key;
    units.insert(units.end(), initUnits.begin(), initUnits.end());
}

void FakeAdvertSdk::PlayRewardedVideo(bool watchedToEnd, const std::string& placement) {
    onRewardedVideoOpened.Invoke();
    onRewardedVideoStarted.Invoke();
    if (watchedToEnd) {
        onRewardedVideoEnded.Invoke();
        onRewardedVideoRewarded.Invoke(placement);
    }
    // Closed comes last on both paths, so by then a listener has already received any reward.
    onRewardedVideoClosed.Invoke();
}

void FakeAdvertSdk::PlayInterstitial() {
    onInterstitialOpened.Invoke();
    onInterstitialShowSucceeded.Invoke();
    onInterstitialClosed.Invoke();
}

}  // namespace engine
