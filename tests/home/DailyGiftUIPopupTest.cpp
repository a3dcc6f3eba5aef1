/*
 * Follows the daily gifts from tap to video to payment, through the reward popup and the cooldown
 * to the next gift, and then across midnight. The claim count ties these together: it picks the
 * next gift, covers the taken cards and ends the chain at six. Time moves only when a test asks
 * for it, so cooldowns can be checked to the second. A video must be asked for before WatchVideo
 * can play it.
 */
#include "DailySceneSupport.h"
#include "core/GameMaster.h"
#include "core/ui/UIButton.h"
#include "home/DailyGiftItemUICtrl.h"

namespace {

using testing_support::DailySceneTest;

class DailyGiftUIPopupTest : public DailySceneTest {
protected:
    // Unlisted types read as 0 before and after a gift, so a new gift type needs its own case here
    // or its amount check will fail.
    [[nodiscard]] static int Balance(GoodsType type) {
        switch (type) {
            case GoodsType::Coin:
                return User().coin;
            case GoodsType::Gem:
                return User().gem;
            case GoodsType::SilverKey:
                return User().silverKey;
            default:
                return 0;
        }
    }
    [[nodiscard]] static bool WatchReady() { return Gifts().buttonWatch->interactable(); }
};

// The six gifts of a day, in order: what each pays, its cooldown, and the popup coming back after each but the last.
TEST_F(DailyGiftUIPopupTest, SixGiftsADayEachAfterTheCooldownOfTheOneBefore) {
    // The five cooldowns add up to 2040 s, or 34 minutes, so a start at nine stays well clear of
    // midnight.
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    const int v = GameMaster::GetCoinPackValue(0);
    // With a value of zero the coin gifts would pay nothing and their checks would be empty.
    ASSERT_GT(v, 0);
    struct Expected {
        GoodsType type;
        int amount;
        int cooldown;
    };
    // Coin amounts use whole-number division: a pack value of 100 gives 50, 62 and 75. The zero
    // cooldown marks the last gift.
    const Expected expected[] = {
        {GoodsType::Coin, v / 2, 60}, {GoodsType::Gem, 5, 180},          {GoodsType::Coin, v * 5 / 8, 300},
        {GoodsType::Gem, 10, 600},    {GoodsType::Coin, v * 3 / 4, 900}, {GoodsType::SilverKey, 1, 0},
    };
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE("gift " + std::to_string(n));
        const Expected& gift = expected[n - 1];
        const int before = Balance(gift.type);
        if (n == 1) {
            Gifts().Open();  // the first of the day: straight to its video
            EXPECT_FALSE(Gifts().IsOpen());
        } else {
            ASSERT_TRUE(Gifts().IsOpen()) << "the reward popup's close brought the gifts back";
            EXPECT_EQ(static_cast<int>(Gifts().listDailyGiftItem.size()), 6);
            for (int card = 1; card <= 6; ++card) {
                // At gift 3, cards 1 and 2 are covered and cards 3 to 6 are open.
                EXPECT_EQ(Gifts().listDailyGiftItem[card - 1]->panelDisabled->activeSelf(), card < n) << card;
            }
            Gifts().buttonWatch->OnClicked();
        }
        WatchVideo();
        EXPECT_EQ(Balance(gift.type), before + gift.amount);
        EXPECT_EQ(GiftData().claim, n);
        EXPECT_EQ(Stored<Data::DailyGift>()["claim"], n) << "the count is written with the gift";
        // The name of the stored field has to match the balance read for the same type.
        const char* field = gift.type == GoodsType::Coin ? "coin" : gift.type == GoodsType::Gem ? "gem" : "silverKey";
        EXPECT_EQ(Stored<Data::User>()[field], Balance(gift.type));
        EXPECT_EQ(Gifts().cooldown, gift.cooldown);
        ASSERT_TRUE(Rewards().IsOpen());
        ASSERT_EQ(Rewards().listRewardUICtrl.size(), 1u);
        if (gift.cooldown > 0) {
            EXPECT_FALSE(WatchReady());
            EXPECT_TRUE(Gifts().labelCooldown->gameObject().activeSelf());
        }
        Rewards().Close();
        // The sixth gift has no successor, so there is no cooldown to test.
        if (gift.cooldown == 0) continue;
        // a tap during the cooldown asks for no video; time away runs the cooldown down
        Gifts().ButtonWatchCallback();
        // The callback was called directly, past the disabled button, so it must refuse by itself.
        // shownVideos still holds the count from the last played video.
        EXPECT_EQ(adverts->rewardedVideoShows, shownVideos);
        Resume(gift.cooldown);
        EXPECT_EQ(Gifts().cooldown, 0);
        EXPECT_TRUE(WatchReady());
        EXPECT_FALSE(Gifts().labelCooldown->gameObject().activeSelf());
    }
    EXPECT_FALSE(Gifts().IsOpen()) << "no popup after the sixth gift";
    Gifts().Open();
    EXPECT_FALSE(Gifts().buttonWatch->gameObject().activeSelf());
    // a seventh reward (a stale video callback) pays nothing
    const int keys = User().silverKey;
    Gifts().RewardCallback();
    EXPECT_EQ(User().silverKey, keys);
    EXPECT_EQ(GiftData().claim, 6);
}

TEST_F(DailyGiftUIPopupTest, ANewDayStartsTheGiftsOverAndClearsTheCooldown) {
    // Ten minutes before midnight: longer than the first cooldown, short enough to cross in one
    // step.
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 23, 50));
    Gifts().Open();
    WatchVideo();
    Rewards().Close();
    EXPECT_EQ(Gifts().cooldown, 60);
    // The tolerance allows for the frames already run since the start.
    EXPECT_NEAR(Gifts().remaining, 10 * 60, 2);
    Advance(10 * 60);  // past midnight
    EXPECT_EQ(GiftData().claim, 0);
    EXPECT_EQ(Gifts().cooldown, 0);
    // The mark is the midnight that began the day, not the moment the change was noticed.
    EXPECT_EQ(GiftData().lastLogin, "03/11/2026 00:00:00");
    EXPECT_GT(Gifts().remaining, 23 * 3600);
}

// Without a web time the gift and calendar buttons stay hidden and no day is counted; its arrival shows them and
// counts the day that began.
TEST_F(DailyGiftUIPopupTest, TheDailyButtonsWaitForTheWebTime) {
    // Set before the scene starts, so the start itself meets a mark from the day before. If it
    // counted the day without a web time, login would already be 3.
    GameData::Load<Data::DailyReward>()->login = 2;
    GameData::Load<Data::DailyReward>()->lastLogin = "03/09/2026 00:00:00";
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0), false);
    EXPECT_FALSE(Home().buttonDailyGift->gameObject().activeSelf());
    EXPECT_FALSE(Home().buttonDailyReward->gameObject().activeSelf());
    EXPECT_EQ(CalendarData().login, 2);
    EXPECT_TRUE(GiftData().lastLogin.empty());
    WebTimeArrives();
    EXPECT_TRUE(Home().buttonDailyGift->gameObject().activeSelf());
    EXPECT_TRUE(Home().buttonDailyReward->gameObject().activeSelf());
    EXPECT_EQ(CalendarData().login, 3);
    EXPECT_EQ(GiftData().lastLogin, "03/10/2026 00:00:00");
}

TEST_F(DailyGiftUIPopupTest, GiftCardsShowTheirGoodsAndACoverOnceTaken) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    // Two claimed gifts cover the first two cards, so card 1 stands for the taken ones and card 6
    // for the open ones.
    GiftData().claim = 2;
    Gifts().Open();
    // Stops the test here, since the sixth card is indexed next.
    ASSERT_EQ(Gifts().listDailyGiftItem.size(), 6u);
    const DailyGiftItemUICtrl& key = *Gifts().listDailyGiftItem[5];
    EXPECT_EQ(key.labelQuantity->text, "x1");
    EXPECT_TRUE(key.panelQuantity->activeSelf());
    EXPECT_FALSE(key.panelDisabled->activeSelf());
    const DailyGiftItemUICtrl& first = *Gifts().listDailyGiftItem[0];
    EXPECT_TRUE(first.panelDisabled->activeSelf());
    EXPECT_FALSE(first.panelQuantity->activeSelf());
    EXPECT_EQ(DailyGiftUIPopup::ClockText(3 * 3600 + 7 * 60 + 9), "03:07:09");
}

}  // namespace
