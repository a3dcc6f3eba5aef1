#include "DailySceneSupport.h"
#include "core/ConfigShop.h"
#include "core/ui/UIButton.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "home/PackUICtrl.h"
#include "progression/ProgressionHooks.h"

#include <string>
#include <vector>

namespace {

using testing_support::DailySceneTest;

class ShopManagerCoinsTest : public DailySceneTest {
protected:
    // The coin talent at `level`; the cards are rebuilt as its upgrade rebuilds them.
    static void SetCoinTalent(int level) {
        Talent().listData = {{ShopManager::coinTalentId, level}};
        TalentManager::Instance().onTalentUpgraded.Invoke(ShopManager::coinTalentId, level);
    }
    struct Shown {
        std::string value;
        std::string price;  // empty on the free card
        bool operator==(const Shown&) const = default;
    };
    [[nodiscard]] static std::vector<Shown> Cards() {
        std::vector<Shown> shown;
        for (const auto& ref : Shop().listCoinPackUICtrl) {
            const PackUICtrl& card = *ref;
            const bool free = card.labelFree->activeSelf();
            EXPECT_EQ(card.iconAds->activeSelf(), free);
            EXPECT_EQ(card.iconGem->activeSelf(), !free);
            shown.push_back({card.labelValue->text, free ? "" : card.labelPrice->text});
        }
        return shown;
    }
    void Tap(int card) { Shop().listCoinPackUICtrl.at(static_cast<std::size_t>(card))->buttonBuy->OnClicked(); }
};

// With the coin talent's row at 10 coins: packs of 4,800, 14,400 and 43,200 coins for 30, 80 and 200 gems, and a free
// card of 3,000 in place of the cheapest while free videos are left today.
TEST_F(ShopManagerCoinsTest, CardsFollowTheCoinTalentAndTheFreeVideosLeft) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    const auto* table = GameConfig::Get<Config::ShopCoin>();
    int level = -1;
    for (const auto& row : table->listData) {
        if (row.coin == 10) level = row.level;
    }
    ASSERT_GE(level, 0) << "a coin talent level whose row pays 10";
    ShopData().freeCoinAdWatched = 4;
    SetCoinTalent(level);
    EXPECT_EQ(Cards(), (std::vector<Shown>{{"3000", ""}, {"14400", "80"}, {"43200", "200"}}));

    Tap(0);
    WatchVideo();
    EXPECT_EQ(ShopData().freeCoinAdWatched, 5);
    EXPECT_EQ(Stored<Data::Shop>()["freeCoinAdWatched"], 5) << "written with the coins";
    EXPECT_EQ(Stored<Data::User>()["coin"], User().coin);
    EXPECT_EQ(Cards(), (std::vector<Shown>{{"4800", "30"}, {"14400", "80"}, {"43200", "200"}}));
    // no sixth video today, whatever asks for it
    Shop().BuyCoinPackWithAdsCallback();
    EXPECT_EQ(adverts->rewardedVideoShows, shownVideos);

    // another talent leaves the cards; the coin talent rebuilds them
    TalentManager::Instance().onTalentUpgraded.Invoke(ShopManager::coinTalentId + 1, 3);
    EXPECT_EQ(Cards()[0].value, "4800");
    SetCoinTalent(0);
    EXPECT_NE(Cards()[0].value, "4800");
}

TEST_F(ShopManagerCoinsTest, GemPurchasesPayOnceASecondAndNeedTheGems) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    ShopData().freeCoinAdWatched = Config::ShopCoin::maxFreeCoinInDay;
    Shop().LoadCoinPackData();
    User().gem = 100;
    const int coins = User().coin;
    const int pack1 = GameMaster::GetCoinPackValue(1);
    Tap(1);
    EXPECT_EQ(User().gem, 20);
    EXPECT_EQ(User().coin, coins + pack1);
    EXPECT_EQ(Stored<Data::User>()["gem"], 20);
    EXPECT_EQ(Stored<Data::User>()["coin"], coins + pack1);
    Frames(30);  // half a second
    User().gem = 100;
    Tap(1);
    EXPECT_EQ(User().gem, 100) << "a second tap within a second is ignored";
    Frames(31);
    Tap(2);  // 200 gems asked, 100 owned
    EXPECT_EQ(User().gem, 100);
    EXPECT_EQ(User().coin, coins + pack1);
    Tap(0);
    EXPECT_EQ(User().gem, 70);
}

// The gem shortfall paths of the other pages land on the coin packs.
TEST_F(ShopManagerCoinsTest, TheShortfallJumpEndsOnThePacks) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    engine::ScrollRect& list = *Shop().shopScroll;
    list.SetVerticalNormalizedPosition(1);
    ASSERT_TRUE(ProgressionHooks::scrollShopToBottom);
    ProgressionHooks::scrollShopToBottom();
    Frames(2);
    EXPECT_NEAR(list.verticalNormalizedPosition(), 0, 1e-3);
}

}  // namespace
