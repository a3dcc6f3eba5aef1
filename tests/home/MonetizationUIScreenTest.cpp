#include "DailySceneSupport.h"
#include "core/ui/UIButton.h"
#include "home/MonetizationUICtrl.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::DailySceneTest;

class MonetizationUIScreenTest : public DailySceneTest {
protected:
    [[nodiscard]] static MonetizationUICtrl& Supply() { return *Packs().dailyPack.at(0); }
    [[nodiscard]] static bool Taken() { return PackData().dailyPackSupply; }
    void TakePack() {
        Supply().buttonRecharge->OnClicked();
        WatchVideo();
        Rewards().Close();
    }
};

// Taken at 08:00, the pack stays taken when the app is opened again at 16:00 the same day, and is free again after
// midnight; what it pays is written with the mark that it was taken.
TEST_F(MonetizationUIScreenTest, TakenOnceADayAndFreeAgainAfterMidnight) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 8, 0));
    EXPECT_FALSE(Supply().panelDisabel->activeSelf());
    EXPECT_TRUE(Supply().iconAds->activeSelf());
    const int gems = User().gem;
    const int fixed = MaterialCount(6);
    std::vector<std::string> sounds;
    GameHooks::playSound = [&sounds](const std::string& id) { sounds.push_back(id); };
    TakePack();
    EXPECT_TRUE(Taken());
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx_32"), 1) << "the reward's sound";
    EXPECT_EQ(User().gem, gems + 30);
    EXPECT_EQ(MaterialCount(6), fixed + 5);
    EXPECT_EQ(Stored<Data::Monetization>()["dailyPackSupply"], true);
    EXPECT_EQ(Stored<Data::User>()["gem"], gems + 30);
    EXPECT_TRUE(Supply().panelDisabel->activeSelf());
    EXPECT_FALSE(Supply().iconAds->activeSelf());
    EXPECT_EQ(Supply().labelButton->key, "title_btn_claimed");

    Packs().ButtonDailyPackCallback(0);  // taken: no video
    EXPECT_EQ(adverts->rewardedVideoShows, shownVideos);

    // the app closed at 08:00 and started again at 16:00
    Advance(8 * 3600);
    Packs().InitUI();
    EXPECT_TRUE(Taken());
    Advance(8 * 3600 - 30);
    EXPECT_TRUE(Taken()) << "23:59:30";
    Advance(60);
    EXPECT_FALSE(Taken()) << "00:00:30";
    EXPECT_FALSE(Supply().panelDisabel->activeSelf());
    EXPECT_EQ(PackData().dayCheckmark, "03/11/2026 00:00:00");
    EXPECT_EQ(Stored<Data::Monetization>()["dailyPackSupply"], false);
}

// The countdown comes from the clock: the time away handed over on resume moves it once, not twice.
TEST_F(MonetizationUIScreenTest, TimeAwayMovesTheCountdownOnce) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 20, 0));
    GameUpdate::ElapsedAll(3 * 3600);  // the start-up hand-over of a long absence: already in the clock
    EXPECT_NEAR(Packs().dailyRemain, 4 * 3600, 2);
    Resume(3600);
    EXPECT_NEAR(Packs().dailyRemain, 3 * 3600, 2);
    EXPECT_EQ(Packs().labelDailyTimeLeft->args->size(), 1u);
    TakePack();
    Resume(4 * 3600);  // away over midnight
    EXPECT_FALSE(Taken());
    EXPECT_NEAR(Packs().dailyRemain, 23 * 3600, 2);
}

TEST_F(MonetizationUIScreenTest, TheCountdownReadsInHoursMinutesAndSeconds) {
    EXPECT_EQ(MonetizationUIScreen::TimeLeftText(10), "0h 0m 10s");
    EXPECT_EQ(MonetizationUIScreen::TimeLeftText(5 * 3600 + 7 * 60 + 9), "5h 7m 9s");
    EXPECT_EQ(MonetizationUIScreen::TimeLeftText(-3), "0h 0m 0s");
}

// The random stack is always material 1 to 4, the fixed one always material 6; the popup shows the one given.
TEST_F(MonetizationUIScreenTest, TheRandomMaterialIsOneToFour) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 8, 0));
    std::set<int> drawn;
    for (int day = 0; day < 40; ++day) {
        int before[7] = {};
        for (int id = 1; id <= 6; ++id) before[id] = MaterialCount(id);
        TakePack();
        int given = 0;
        for (int id = 1; id <= 5; ++id) {
            if (MaterialCount(id) != before[id]) {
                EXPECT_EQ(given, 0) << "one random stack";
                given = id;
                EXPECT_EQ(MaterialCount(id), before[id] + 5);
            }
        }
        EXPECT_GE(given, 1);
        EXPECT_LE(given, 4);
        drawn.insert(given);
        Packs().ResetDailyPack();
    }
    EXPECT_EQ(drawn.size(), 4u) << "every one of the four comes up";
}

TEST_F(MonetizationUIScreenTest, NoVideoNoPack) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 8, 0));
    adverts->rewardedVideoAvailable = false;
    Supply().buttonRecharge->OnClicked();
    EXPECT_FALSE(Taken());
    adverts->rewardedVideoAvailable = true;
    Supply().buttonRecharge->OnClicked();
    adverts->PlayRewardedVideo(false);  // closed early
    EXPECT_FALSE(Taken());
}

}  // namespace
