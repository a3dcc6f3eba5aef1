/*
 * Exercises the currency bar, the energy dialog and the coin fly-in together with the wallet
 * behind them. Each scene test seeds the save through User(), builds the scene with Start() and
 * then compares labels, popups and balances. The wallet keeps a stored amount and a separately
 * shown counter, and several checks depend on the two moving apart. Page changes and videos are
 * observed through a hook and a fake advert SDK, both of which are shared static state.
 */
#include "progression/CurrencyUIPanel.h"

#include "ProgressionSceneSupport.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/UIText.h"
#include "engine/services/FakeAdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/EnergyUIPopup.h"
#include "progression/TweenUICtrl.h"
#include "progression/TweenUIManager.h"

#include <vector>

namespace {

using testing_support::ProgressionSceneTest;

class CurrencyUIPanelTest : public ProgressionSceneTest {
protected:
    // The lookup is dereferenced unchecked, so Start() has to run before either accessor is used.
    CurrencyUIPanel& Bar() { return *PopupManager::Get<CurrencyUIPanel>(); }
    EnergyUIPopup& Energy() { return *PopupManager::Get<EnergyUIPopup>(); }
};

TEST(CurrencyUIPanelText, TheTimerKeepsHours) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The hours field appears from 3600 seconds on and does not wrap at a day: 90000 / 3600 gives
    // 25. Negative time is shown as zero.
    const Case cases[] = {{3725, "01:02:05"}, {125, "02:05"},      {0, "00:00"},
                          {3600, "01:00:00"}, {90000, "25:00:00"}, {-5, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(CurrencyUIPanel::RemainText(c.seconds), c.text) << c.seconds;
}

TEST_F(CurrencyUIPanelTest, TheBarShowsWhatTheWalletPushes) {
    User().coin = 1234;
    User().gem = 56;
    User().energy = 12;
    User().exp = 30;
    // The level has to be 3 here, because the bar measures experience against the next level's
    // need: 30 of 120 fills a quarter.
    Start(3);
    Bar().Open();
    EXPECT_EQ(Bar().labelCoin.Get()->text, "1234");
    EXPECT_EQ(Bar().labelGem.Get()->text, "56");
    EXPECT_EQ(Bar().labelEnergy.Get()->text, "12/20");
    EXPECT_FLOAT_EQ(Bar().sliderExp.Get()->fillAmount, 30.0f / 120.0f);  // level 4 needs 120
    EXPECT_TRUE(Bar().panelRemain.Get()->activeSelf());
    EXPECT_EQ(Bar().labelRemain.Get()->text, "12:00");
    // The argument is an amount to add: 12 + 8 reaches the top of 20, which hides the timer.
    ASSERT_TRUE(UserManager::Instance().EnergyData(8));
    EXPECT_FALSE(Bar().panelRemain.Get()->activeSelf()) << "no timer at the top";
    EXPECT_EQ(Bar().labelLevel.Get()->key, "label_lv");
    // The label holds a text key with arguments, so the level is checked as an argument and not as
    // translated text. std::get throws if it is not stored as a 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(Bar().labelLevel.Get()->args->at(0).value), 3);
}

TEST_F(CurrencyUIPanelTest, ButtonsWorkOnlyWhileNoPopupIsOpen) {
    std::vector<int> pages;
    GameHooks::scrollHomeToPage = [&pages](int page) { pages.push_back(page); };
    Start();
    Bar().Open();
    Energy().Open();
    // Calling the callbacks directly bypasses the tap, so the refusal has to come from the
    // callbacks themselves.
    Bar().ButtonCurrencyCallback();
    Bar().ButtonEnergyCallback();
    EXPECT_TRUE(pages.empty());
    Energy().Close();
    EXPECT_FALSE(Energy().IsOpen());
    TapOn(*Bar().buttonGem.Get());
    EXPECT_EQ(pages, std::vector<int>{0});
    TapOn(*Bar().buttonEnergy.Get());
    EXPECT_TRUE(Energy().IsOpen());
}

TEST_F(CurrencyUIPanelTest, EnergyPopupBuysWithGemsOrSendsToTheShop) {
    std::vector<int> pages;
    GameHooks::scrollHomeToPage = [&pages](int page) { pages.push_back(page); };
    // One gem short of the price of 40, so the purchase must leave both balances alone and scroll
    // to page 0.
    User().gem = 39;
    User().energy = 2;
    Start();
    Energy().Open();
    EXPECT_EQ(Energy().labelEnergyCost.Get()->text, "40");
    EXPECT_EQ(Energy().labelEnergyGemReceive.Get()->text, "x20");
    EXPECT_EQ(Energy().labelEnergyAdsReceive.Get()->text, "x10");
    Energy().buttonBuyEnergyByGem.Get()->OnClicked();
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_FALSE(Energy().IsOpen());
    EXPECT_EQ(UserManager::Instance().EnergyData(), 2);
    EXPECT_EQ(UserManager::Instance().GemData(), 39);

    // Stored gems and the shown counter are raised separately, both from 39 to 100, so paying 40
    // must bring each of them to 60.
    ASSERT_TRUE(UserManager::Instance().GemData(61));
    UserManager::Instance().GemModifier(61);
    Energy().Open();
    Energy().buttonBuyEnergyByGem.Get()->OnClicked();
    EXPECT_EQ(UserManager::Instance().GemData(), 60);
    EXPECT_EQ(UserManager::Instance().gemModifier, 60);
    EXPECT_EQ(UserManager::Instance().EnergyData(), 22) << "bought beyond the top stays";
    EXPECT_FALSE(Energy().IsOpen());
}

// A video watched to its end pays the energy and closes; with no video to show the short message says so and the
// dialog stays for the other offer; a video closed early pays nothing.
TEST_F(CurrencyUIPanelTest, EnergyPopupVideoPaysOnlyAWatchedVideo) {
    auto adverts = std::make_shared<engine::FakeAdvertSdk>();
    engine::ServiceBackends::SetAdverts(adverts);
    User().energy = 2;
    Start();

    Energy().Open();
    TapOn(*Energy().buttonBuyEnergyByAds.Get());
    EXPECT_EQ(adverts->rewardedVideoShows, 0);
    EXPECT_TRUE(Energy().IsOpen());
    EXPECT_TRUE(PopupManager::Get<MessageUIScreen>()->gameObject().activeSelf()) << "no video available";
    EXPECT_EQ(UserManager::Instance().EnergyData(), 2);

    adverts->rewardedVideoAvailable = true;
    Energy().buttonBuyEnergyByAds.Get()->OnClicked();
    adverts->PlayRewardedVideo(false);
    // One frame runs before the balance is read, so a payment delivered on the next update would
    // be caught.
    Frames(1);
    EXPECT_EQ(UserManager::Instance().EnergyData(), 2) << "closed early";

    Energy().buttonBuyEnergyByAds.Get()->OnClicked();
    // Counts the video closed early and this one; the tap without an available video started none.
    EXPECT_EQ(adverts->rewardedVideoShows, 2);
    adverts->PlayRewardedVideo(true);
    Frames(1);
    EXPECT_EQ(UserManager::Instance().EnergyData(), 12);
    EXPECT_FALSE(Energy().IsOpen());
    // The backends are static and would otherwise carry the fake into later tests.
    engine::ServiceBackends::Reset();
}

// 7 coins fly as 7 icons of 1; 40 as 15 icons of 2, the last carrying 12. The shown counter ends at the stored one.
TEST_F(CurrencyUIPanelTest, FlyInCreditsTheShownCounterIconByIcon) {
    struct Split {
        int quantify, icons, each, last;
    };
    // The icon count is capped at 15 and the last icon takes the remainder: 40 / 15 gives 2 each,
    // 14 x 2 = 28, leaving 12. A quantity of 15 just reaches the cap, and 0 makes no icons.
    for (const Split c : {Split{7, 7, 1, 1}, Split{40, 15, 2, 12}, Split{15, 15, 1, 1}, Split{0, 0, 0, 0}}) {
        const TweenUIManager::Split split = TweenUIManager::SplitQuantity(c.quantify);
        EXPECT_EQ(split.icons, c.icons) << c.quantify;
        EXPECT_EQ(split.each, c.each) << c.quantify;
        EXPECT_EQ(split.last, c.last) << c.quantify;
    }

    User().coin = 100;
    Start();
    UserManager& user = UserManager::Instance();
    // The coins are stored before the flight starts, so the save already holds 140 while the
    // counter still shows 100.
    ASSERT_TRUE(user.CoinData(40));
    TweenUIManager::Instance().Tween(GoodsType::Coin, 40, {360, 640, 0});
    EXPECT_EQ(user.coinModifier, 100) << "nothing lands at once";
    std::vector<int> shown;
    GameUpdate::Pause();  // icons fly on real time, through the game pause
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        // Only changes are recorded, so the size of the list counts distinct counter values.
        // Several of the 15 icons may land in one frame, hence the lower bound of 10 below.
        if (shown.empty() || shown.back() != user.coinModifier) shown.push_back(user.coinModifier);
    }
    GameUpdate::Resume();
    EXPECT_EQ(user.coinModifier, 140);
    EXPECT_EQ(Bar().labelCoin.Get()->text, "140");
    EXPECT_GE(shown.size(), 10u) << "icon by icon";
    EXPECT_EQ(user.CoinData(), 140);
}

}  // namespace
