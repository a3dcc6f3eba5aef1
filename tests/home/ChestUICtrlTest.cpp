/*
 * Buys silver, golden and pack chests through their shop controls and checks what each purchase
 * costs, what the opening box shows and what is stored. Each fixture test calls StartHome first,
 * then mostly writes countdowns, keys and gems straight into the shared records, presses the
 * control, and reads the same records back. Videos come from a fake advert back-end, so a free
 * silver chest opens only once the test plays the video. The label test at the end needs no scene
 * and calls its formatter directly.
 */
#include "HomeSceneSupport.h"
#include "core/ConfigEquipment.h"
#include "core/ConfigShop.h"
#include "core/GameConfig.h"
#include "core/GameUpdate.h"
#include "core/ui/MessageUIScreen.h"
#include "engine/core/Random.h"
#include "engine/services/FakeAdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "engine/ui/Text.h"
#include "home/ChestGoldenPackUICtrl.h"
#include "home/ChestGoldenUICtrl.h"
#include "home/ChestSilverUICtrl.h"
#include "home/MainUITaskbar.h"
#include "services/AdsManager.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using testing_support::HomeSceneTest;

class ChestUICtrlTest : public HomeSceneTest {
protected:
    // The fake is shared with the service registry, so a test can change availability or end a
    // video while the game holds the same object. The fixed seed makes the draws repeat from run
    // to run.
    ChestUICtrlTest() {
        adverts = std::make_shared<engine::FakeAdvertSdk>();
        adverts->rewardedVideoAvailable = true;
        engine::ServiceBackends::SetAdverts(adverts);
        engine::Random::InitState(7);
    }
    // The back-ends are registered globally; without the reset the next test would start with this
    // fixture's fake.
    ~ChestUICtrlTest() override { engine::ServiceBackends::Reset(); }

    [[nodiscard]] static ChestSilverUICtrl& Silver() { return *ChestSilverUICtrlOf(); }
    [[nodiscard]] static ChestGoldenUICtrl& Golden() { return *ShopManager::Instance().chestGoldenUICtrl(); }
    [[nodiscard]] static ChestGoldenPackUICtrl& Pack() { return *ShopManager::Instance().chestGoldenPackUICtrl(); }
    // Expectations are built from the loaded row instead of literals, so a changed price or
    // quantity in the table needs no edit here.
    [[nodiscard]] static const Config::ChestSilverBase& SilverRow() {
        return *GameConfig::Get<Config::ChestSilver>()->data;
    }
    [[nodiscard]] static const Config::ChestGoldenBase& GoldenRow() {
        return *GameConfig::Get<Config::ChestGolden>()->data;
    }
    [[nodiscard]] static std::size_t Items() { return Equip().listItem.size(); }
    // What the store holds of a record (the save-all has not run).
    template <class T>
    [[nodiscard]] static nlohmann::json Stored() {
        // The last argument turns exceptions off: unreadable text gives a discarded value, which
        // is no object, instead of a throw.
        return nlohmann::json::parse(engine::KeyValueStore::Default().GetString(GameData::KeyOf(typeid(T))), nullptr,
                                     false);
    }
    // Steps single frames until the box stops playing. The cap of 400 keeps a stuck animation from
    // hanging the run; the expectations that follow then see the unfinished box.
    void FinishOpening() {
        for (int i = 0; i < 400 && Box().IsPlaying(); ++i) Frames(1);
    }

    std::shared_ptr<engine::FakeAdvertSdk> adverts;

private:
    static ChestSilverUICtrl* ChestSilverUICtrlOf() { return ShopManager::Instance().chestSilverUICtrl(); }
};

TEST_F(ChestUICtrlTest, FirstStartWaitsOutBothCountdowns) {
    StartHome(false, true);
    EXPECT_EQ(ShopData().chestSilverRemain, SilverRow().remain);
    EXPECT_EQ(ShopData().chestGoldenRemain, GoldenRow().remain);
    EXPECT_TRUE(Silver().layoutBase->activeSelf());
    EXPECT_FALSE(Silver().layoutFree->activeSelf());
}

// How a silver chest is paid for while its countdown runs and once it has run out.
TEST_F(ChestUICtrlTest, SilverChestSpendsAKeyThenGemsAndIsFreeForAVideo) {
    StartHome();
    // Any value above zero keeps the chest from being free, so the purchase has to fall back on a
    // key.
    ShopData().chestSilverRemain = 600;
    User().silverKey = 2;
    User().gem = 1000;
    // The records were written behind the control's back, so it has to redraw before its layouts
    // are checked.
    Silver().UpdateUI();
    EXPECT_TRUE(Silver().layoutKey->activeSelf());

    const std::size_t before = Items();
    Silver().ButtonBuyCallback();
    EXPECT_EQ(User().silverKey, 1);
    EXPECT_EQ(User().gem, 1000) << "a key, no gems";
    EXPECT_EQ(Items(), before + static_cast<std::size_t>(SilverRow().quantity));
    EXPECT_TRUE(Box().IsOpen());
    FinishOpening();
    Box().Close();

    // the countdown over: a video, the keys kept
    ShopData().chestSilverRemain = 0;
    Silver().UpdateUI();
    EXPECT_TRUE(Silver().layoutFree->activeSelf());
    Silver().ButtonBuyCallback();
    // The tap only asks for the video; the reward follows when the video is played to its end.
    EXPECT_EQ(adverts->rewardedVideoShows, 1);
    adverts->PlayRewardedVideo(true);
    EXPECT_EQ(User().silverKey, 1);
    EXPECT_EQ(ShopData().chestSilverRemain, SilverRow().remain) << "the countdown starts again";
    // Counted from the first baseline: the key and the video each brought one full quantity.
    EXPECT_EQ(Items(), before + 2u * static_cast<std::size_t>(SilverRow().quantity));
}

// With a price of 100 and a discount of 20, say, the gems would go 1000, 900, 820 and, after the
// box is closed, 720.
TEST_F(ChestUICtrlTest, GemPriceTakesTheDiscountOffRebuysUntilTheScreenCloses) {
    StartHome();
    ShopData().chestSilverRemain = 600;
    User().silverKey = 0;
    User().gem = 1000;
    const int price = SilverRow().price;
    const int discount = SilverRow().discount;
    // Without a discount both prices would be equal and the test would prove nothing.
    ASSERT_GT(discount, 0);
    Silver().UpdateUI();
    Silver().ButtonBuyCallback();
    EXPECT_EQ(User().gem, 1000 - price);
    FinishOpening();
    EXPECT_EQ(Box().labelPrice->text, std::to_string(price - discount));
    EXPECT_TRUE(Box().panelDiscount->activeSelf());
    Box().buttonRebuy->OnClicked();
    EXPECT_EQ(User().gem, 1000 - price - (price - discount));
    FinishOpening();
    Box().Close();
    Silver().ButtonBuyCallback();
    EXPECT_EQ(User().gem, 1000 - 2 * price - (price - discount)) << "the full price again";
}

TEST_F(ChestUICtrlTest, TooFewGemsOrNoVideoChangeNothing) {
    StartHome();
    ShopData().chestSilverRemain = 600;
    User().silverKey = 0;
    // One gem short is the nearest amount that must still be refused.
    User().gem = SilverRow().price - 1;
    const std::size_t before = Items();
    Silver().ButtonBuyCallback();
    EXPECT_EQ(User().gem, SilverRow().price - 1);
    EXPECT_EQ(Items(), before);
    EXPECT_FALSE(Box().IsOpen());

    ShopData().chestSilverRemain = 0;
    adverts->rewardedVideoAvailable = false;
    Silver().ButtonBuyCallback();
    // The countdown stays at zero, so the free opening is not used up by a tap that found no
    // video.
    EXPECT_EQ(ShopData().chestSilverRemain, 0);
    EXPECT_EQ(Items(), before);
}

// The chest is given keys it could wrongly spend and no gems. Unlike the silver chest it opens
// within the tap, with no video to play first.
TEST_F(ChestUICtrlTest, AFreeGoldenChestTakesNoKeyAndRestartsTheCountdown) {
    StartHome();
    ShopData().chestGoldenRemain = 0;
    User().goldenKey = 3;
    User().gem = 0;
    Golden().UpdateUI();
    Golden().ButtonBuyCallback();
    EXPECT_EQ(User().goldenKey, 3);
    EXPECT_EQ(ShopData().chestGoldenRemain, GoldenRow().remain);
    // A free opening counts towards the guaranteed item like a paid one.
    EXPECT_EQ(ShopData().chestGoldenBought, 1);
}

// Every uniqueItemCondition-th golden chest, however it was paid for, holds the one guaranteed item.
TEST_F(ChestUICtrlTest, EveryNthGoldenChestHoldsTheGuaranteedItem) {
    StartHome();
    const int every = GoldenRow().uniqueItemCondition;
    // At 1 each chest would be a guaranteed one and the ordinary branch would never run.
    ASSERT_GE(every, 2);
    // Exactly enough keys for two full rounds, so the second guarantee shows that the count
    // carries on past the first.
    User().goldenKey = every * 2;
    ShopData().chestGoldenRemain = 600;
    for (int n = 1; n <= every * 2; ++n) {
        SCOPED_TRACE(n);
        // Cleared before each opening, so a true value afterwards must come from that opening.
        Golden().canShowRating = false;
        Golden().ButtonBuyCallback();
        const auto& shown = Box().listItemData;
        // If the condition were 10, openings 10 and 20 would show a single item and the other
        // eighteen the normal quantity.
        if (n % every == 0) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(ChestUICtrl::QualityOf(shown[0]), GoldenRow().uniqueItemQuality);
            EXPECT_TRUE(Golden().canShowRating);
        } else {
            EXPECT_EQ(shown.size(), static_cast<std::size_t>(GoldenRow().quantity));
        }
        Box().Close();
    }
    EXPECT_EQ(ShopData().chestGoldenBought, every * 2);
}

TEST_F(ChestUICtrlTest, DrawsKeepToTheWeightsAndRedrawWhereARowIsMissing) {
    // A weight's position in the list is its quality, the second argument is the number of
    // qualities and the third the number of items to draw.
    StartHome();
    // no quality 0 with its weight 0
    for (const Data::ItemBase& item : ChestUICtrl::DrawItems({0, 5, 5}, 3, 200)) {
        EXPECT_NE(ChestUICtrl::QualityOf(item), 0);
        EXPECT_NE(item.id, 0);
    }
    // quality 6 has no rows: such a draw is made again among the qualities that have rows
    const std::vector<Data::ItemBase> drawn = ChestUICtrl::DrawItems({0, 1, 0, 0, 0, 0, 50}, 7, 50);
    ASSERT_EQ(drawn.size(), 50u);
    // Weight 50 of 51 lies on the quality without rows, so nearly every first draw has to be
    // repeated. Quality 1 is the only other one with a weight, hence the only possible result.
    for (const Data::ItemBase& item : drawn) EXPECT_EQ(ChestUICtrl::QualityOf(item), 1) << item.id;
}

// A purchase is in the store as soon as it is made: a process killed right after it has paid once and holds the
// items.
TEST_F(ChestUICtrlTest, APurchaseIsStoredWithWhatItBought) {
    StartHome();
    ShopData().chestGoldenRemain = 600;
    User().goldenKey = 0;
    User().gem = 1000;
    Golden().ButtonBuyCallback();
    const nlohmann::json user = Stored<Data::User>();
    const nlohmann::json equip = Stored<Data::Equip>();
    const nlohmann::json shop = Stored<Data::Shop>();
    // Indexing a value that is not an object would throw, so the three records are checked first.
    ASSERT_TRUE(user.is_object() && equip.is_object() && shop.is_object());
    EXPECT_EQ(user["gem"], 1000 - GoldenRow().price);
    EXPECT_EQ(shop["chestGoldenBought"], 1);
    // The stored list is compared with the live one, so an item added after the write would show
    // up here.
    EXPECT_EQ(equip["listItem"].size(), Equip().listItem.size());
}

TEST_F(ChestUICtrlTest, ThePackPaysGemsAndAddsItsFixedItem) {
    StartHome();
    const auto& row = *GameConfig::Get<Config::ChestGoldenPack>()->data;
    User().gem = row.price;
    Pack().ButtonBuyCallback();
    EXPECT_EQ(User().gem, 0);
    const auto& shown = Box().listItemData;
    // The fixed items share one entry, placed last: a quantity of 10 with 3 fixed items would show
    // 8 entries.
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(row.quantity - row.staticItemCount + 1));
    EXPECT_EQ(ChestUICtrl::QualityOf(shown.back()), row.staticItemQuality);
    EXPECT_FALSE(Box().onClose) << "the pack asks for no rating";
}

TEST_F(ChestUICtrlTest, TheTutorialChestIsOneCommonItemThatIsNotAWeapon) {
    StartHome();
    // An odd value that a restarted countdown would visibly replace.
    ShopData().chestSilverRemain = 1234;
    // The item is drawn at random, so one round could miss a weapon by luck; eight make that less
    // likely.
    for (int i = 0; i < 8; ++i) {
        User().silverKey = 1;
        Silver().OpenChestTutorial();
        ASSERT_EQ(Box().listItemData.size(), 1u);
        const auto* row = GameConfig::Get<Config::Item>()->GetData(Box().listItemData[0].id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->quality, 0);
        EXPECT_NE(row->type, 0) << "never a weapon";
        EXPECT_EQ(User().silverKey, 0);
        EXPECT_EQ(ShopData().chestSilverRemain, 1234) << "the countdown is left alone";
        Box().Close();
    }
    User().silverKey = 0;
    const std::size_t before = Items();
    Silver().OpenChestTutorial();  // without a key it still opens, spending nothing
    EXPECT_EQ(User().silverKey, 0);
    EXPECT_EQ(Items(), before + 1);
}

TEST(ChestCountdown, LabelReadsDaysFromADayOn) {
    EXPECT_EQ(ChestSilverUICtrl::RemainText(86400), "1D 00H");
    EXPECT_EQ(ChestSilverUICtrl::RemainText(86399), "23:59:59");
    // From a day on, minutes and seconds are dropped: the extra 59 seconds leave no trace in the
    // text.
    EXPECT_EQ(ChestSilverUICtrl::RemainText(2 * 86400 + 5 * 3600 + 59), "2D 05H");
    EXPECT_EQ(ChestSilverUICtrl::RemainText(0), "00:00:00");
}

TEST_F(ChestUICtrlTest, TheCountdownTicksAndCatchesUpTheTimeAway) {
    StartHome();
    ShopData().chestSilverRemain = 5;
    Silver().UpdateUI();
    GameUpdate::ElapsedAll(3);  // the time away
    EXPECT_EQ(ShopData().chestSilverRemain, 2);
    // 200 frames of 1/60 s are about 3.3 s, more than the 2 s left, so this also shows that the
    // countdown stops at zero.
    Frames(200, 1.0f / 60);  // a little over three seconds
    EXPECT_EQ(ShopData().chestSilverRemain, 0);
    // No UpdateUI call comes before this: the running countdown switches the layout itself.
    EXPECT_TRUE(Silver().layoutFree->activeSelf());
}

// The taskbar's shop button carries the "Shop" badge.
TEST_F(ChestUICtrlTest, TheShopBadgeGoesOffOnlyWhenNothingIsFree) {
    StartHome();
    engine::Transform* badge = Home().mainUITaskbar->listButtonRect[0]->Find("Notice");
    ASSERT_NE(badge, nullptr);
    struct Case {
        const char* name;
        int silverKey, goldenKey, silverRemain, goldenRemain, freeCoinVideos;
        bool on;
    };
    // Having watched the day's maximum means that no free coin video is left.
    const int allVideos = Config::ShopCoin::maxFreeCoinInDay;
    // Each row after the first changes a single value of the "nothing free" row, so a failure
    // names the one condition that was missed.
    const Case cases[] = {
        {"nothing free", 0, 0, 100, 100, allVideos, false}, {"a silver key", 1, 0, 100, 100, allVideos, true},
        {"a golden key", 0, 1, 100, 100, allVideos, true},  {"silver free", 0, 0, 0, 100, allVideos, true},
        {"golden free", 0, 0, 100, 0, allVideos, true},     {"a coin video left", 0, 0, 100, 100, allVideos - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        User().silverKey = c.silverKey;
        User().goldenKey = c.goldenKey;
        ShopData().chestSilverRemain = c.silverRemain;
        ShopData().chestGoldenRemain = c.goldenRemain;
        ShopData().freeCoinAdWatched = c.freeCoinVideos;
        // The values were set directly, so the badge has to be worked out again before it is read.
        Shop().TrackingNotice();
        EXPECT_EQ(badge->gameObject().activeSelf(), c.on);
    }
}

}  // namespace
