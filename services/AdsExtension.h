#pragma once
// The one entry of game code to adverts. The placement names only label the analytics events ("BuyEnergy",
// "Revive", "EmptyRoom", ...). Needs a current scene (the advert manager is created there on first use).

#include <functional>
#include <string>

class AdsExtension {
public:
    using Action = std::function<void()>;

    // `onRewarded` runs after the video closed having paid its reward; `onFailed` runs at once, inside this call,
    // when no video can be shown; a video closed early runs neither. Either may be empty.
    static void ShowRewardedVideo(const std::string& position, Action onRewarded, Action onFailed);
    // Shows an interstitial when one is ready and the player has not removed adverts; reports nothing.
    static void ShowInterstitial(const std::string& position);
};
