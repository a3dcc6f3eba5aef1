/*
 * Wraps an advert request in closures that add the analytics calls, then hands it to the advert
 * manager, which decides if and when they run.
 */
#include "services/AdsExtension.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "services/AdsManager.h"
#include "services/Tracking.h"

void AdsExtension::ShowRewardedVideo(const std::string& position, Action onRewarded, Action onFailed) {
    // The position is copied because the closure outlives this call. The caller's action runs
    // first, so if it throws, neither event is logged.
    auto success = [position, onRewarded = std::move(onRewarded)] {
        if (onRewarded) onRewarded();
        Tracking::AdReward(position, true);
        Tracking::LogEventML_WatchRewardVideoAds();
    };
    auto failure = [position, onFailed = std::move(onFailed)] {
        if (onFailed) onFailed();
        Tracking::AdReward(position, false);
    };
    AdsManager::Instance().ShowRewardedVideo(std::move(success), std::move(failure));
}

void AdsExtension::ShowInterstitial(const std::string& position) {
    const Data::User* user = GameData::Load<Data::User>();
    // Without a user record the player counts as not having removed adverts.
    if (user && user->adRemoved) return;
    AdsManager::Instance().ShowInterstitial([position] {
        Tracking::AdInterstitial(position);
        Tracking::LogEventML_WatchInterstitialAds();
    });
}
