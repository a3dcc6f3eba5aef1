#pragma once
// The daily features over the home scene: the gift popup, the calendar and the packs screen started as the launcher
// starts them, on a game clock that stands still at a chosen local time until the test moves it (real time runs
// only through the frames the test asks for), with a fake advert back-end whose videos the test plays.

#include "HomeSceneSupport.h"
#include "core/DateTime.h"
#include "core/GameMaster.h"
#include "core/GameNetwork.h"
#include "core/ui/UIText.h"
#include "engine/core/Random.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/services/FakeAdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "engine/ui/Text.h"
#include "home/DailyGiftUIPopup.h"
#include "home/DailyRewardUIScreen.h"
#include "home/DailyScreens.h"
#include "home/MonetizationUIScreen.h"
#include "home/RewardUIPopup.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace testing_support {

class DailySceneTest : public HomeSceneTest {
protected:
    DailySceneTest() {
        adverts = std::make_shared<engine::FakeAdvertSdk>();
        adverts->rewardedVideoAvailable = true;
        engine::ServiceBackends::SetAdverts(adverts);
        engine::Random::InitState(11);
    }
    ~DailySceneTest() override { engine::ServiceBackends::Reset(); }

    // The home scene and the daily screens at `now`, with the web time known unless told otherwise.
    void StartDaily(const DateTime& now, bool webTimeKnown = true) {
        deviceNow = now;
        GameNetwork::SetDeviceClock([] { return deviceNow; });
        GameNetwork::isInitialized = webTimeKnown;
        StartHome();
        BuildDailyScreens(scene);
        Gifts().InitUI();
        Calendar().InitUI();
        Packs().InitUI();
        Frames(1);
    }
    // The web time arrives.
    static void WebTimeArrives() {
        GameNetwork::isInitialized = true;
        GameNetwork::onInitialized.Invoke();
    }
    // The game clock moves on by `seconds` of real time within one frame, then a second of frames lets the
    // one-second listeners tick.
    void Advance(double seconds) {
        scene.Frame(static_cast<float>(seconds));
        Frames(65);
    }
    // The app comes back after `seconds` away: the clock has moved on, and the listeners get the time away in
    // one call, as the launcher hands it over on resume.
    void Resume(double seconds) {
        scene.Frame(static_cast<float>(seconds));
        GameUpdate::ElapsedAll(static_cast<float>(seconds));
    }
    // Plays the video the last tap asked for to its end.
    void WatchVideo() {
        ASSERT_GT(adverts->rewardedVideoShows, shownVideos) << "no video was asked for";
        shownVideos = adverts->rewardedVideoShows;
        adverts->PlayRewardedVideo(true);
    }

    [[nodiscard]] static DailyGiftUIPopup& Gifts() { return *PopupManager::Get<DailyGiftUIPopup>(); }
    [[nodiscard]] static DailyRewardUIScreen& Calendar() { return *PopupManager::Get<DailyRewardUIScreen>(); }
    [[nodiscard]] static MonetizationUIScreen& Packs() { return *PopupManager::Get<MonetizationUIScreen>(); }
    [[nodiscard]] static RewardUIPopup& Rewards() { return *PopupManager::Get<RewardUIPopup>(); }
    static Data::DailyGift& GiftData() { return *GameData::Load<Data::DailyGift>(); }
    static Data::DailyReward& CalendarData() { return *GameData::Load<Data::DailyReward>(); }
    static Data::Monetization& PackData() { return *GameData::Load<Data::Monetization>(); }

    // What the store holds of a record (the save-all has not run): what a kill now would leave.
    template <class T>
    [[nodiscard]] static nlohmann::json Stored() {
        return nlohmann::json::parse(engine::KeyValueStore::Default().GetString(GameData::KeyOf(typeid(T))), nullptr,
                                     false);
    }
    [[nodiscard]] static int MaterialCount(int id) {
        int count = 0;
        for (const Data::MaterialBase& stack : Equip().listMaterial) {
            if (stack.id == id) count += stack.count;
        }
        return count;
    }

    static inline DateTime deviceNow;
    std::shared_ptr<engine::FakeAdvertSdk> adverts;
    int shownVideos = 0;
};

}  // namespace testing_support
