/*
 * Drives the confirm dialog from a coin price to its outcome: the price becomes a number of gems,
 * and a confirm either pays and runs the stored purchase or sends the player to a home page. The
 * hooks connect the dialog to the fixture's own wallet and page list, so the tests read the
 * effects there. Taps go through the canvas to the real buttons, while OnConfirm is called
 * directly where a confirm must arrive without one.
 */
#include "core/ui/ConfirmUIPopup.h"

#include "ConfigTestSupport.h"
#include "WidgetTestSupport.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

#include <vector>

namespace {

using testing_support::TempDataDir;
using testing_support::WidgetTest;

// A confirm dialog with its two buttons, a wallet of `gems` and a home pager that records its page changes. The
// coin table makes pack 2 worth 72 x 60 x 100 = 432000 coins: 2160 coins per gem.
class ConfirmUIPopupTest : public WidgetTest {
protected:
    ConfirmUIPopupTest() {
        data.CopyFixtures();
        // Written after the fixtures are copied, so that this table is the one left, and before
        // Init reads it.
        data.Write("DataCSV/ShopCoinConfig", "0|100");
        GameConfig::Init();
        GameHooks::gems = [this] { return gems; };
        GameHooks::changeGems = [this](int change) { gems += change; };
        GameHooks::scrollHomeToPage = [this](int page) { pages.push_back(page); };

        engine::RectTransform& screenRect = Rect("ConfirmUIPopup", {360, 640}, {720, 1280});
        // The screen stays inactive while its component is added and its fields are filled, so it
        // is first enabled with everything wired.
        screenRect.gameObject().SetActive(false);
        engine::RectTransform& content = Rect("Popup", {360, 640}, {560, 460}, &screenRect);
        content.gameObject().SetActive(false);
        price = &Rect("Price", {280, 230}, {200, 60}, &content).gameObject().AddComponent<engine::Text>();
        UIButton& close = Widget<UIButton>("Close", {520, 420}, {60, 60}, &content);
        UIButton& confirm = Widget<UIButton>("Confirm", {280, 80}, {240, 90}, &content);
        popup = &screenRect.gameObject().AddComponent<ConfirmUIPopup>();
        popup->popup = &content.gameObject();
        popup->labelPrice = price;
        popup->buttonClose = &close;
        popup->buttonConfirm = &confirm;
        screenRect.gameObject().SetActive(true);
    }
    ~ConfirmUIPopupTest() override { GameConfig::Clear(); }

    // Canvas points of the buttons (the dialog's lower-left corner is at (80, 410)).
    static constexpr engine::Vector2 confirmPoint{80 + 280, 410 + 80};
    // 80 is 360 - 560 / 2 and 410 is 640 - 460 / 2, which puts this button at (600, 830).
    static constexpr engine::Vector2 closePoint{80 + 520, 410 + 420};

    TempDataDir data;
    int gems = 0;
    std::vector<int> pages;
    int purchases = 0;
    ConfirmUIPopup* popup = nullptr;
    engine::Text* price = nullptr;
};

// 21600 / 2160 is exactly 10 gems; one coin more already costs an eleventh.
TEST_F(ConfirmUIPopupTest, AsksForTheGemsOfThePrice) {
    popup->InitUI(21600, [this] { ++purchases; });
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->gemRequire, 10);
    EXPECT_EQ(price->text, "10");
    popup->InitUI(21601, [this] { ++purchases; });
    EXPECT_EQ(popup->gemRequire, 11);  // rounded up
}

// One gem short of the 10 needed: the pager is sent to page 0, and the dialog closes with its
// price and callback cleared.
TEST_F(ConfirmUIPopupTest, TooFewGemsScrollsToTheShopAndPaysNothing) {
    gems = 9;
    popup->InitUI(21600, [this] { ++purchases; });
    Tap(confirmPoint);
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_EQ(gems, 9);
    EXPECT_EQ(purchases, 0);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->gemRequire, 0);
    EXPECT_EQ(popup->confirmCallback, nullptr);
}

TEST_F(ConfirmUIPopupTest, EnoughGemsPaysRunsThePurchaseAndCloses) {
    gems = 10;
    popup->InitUI(21600, [this] {
        ++purchases;
        EXPECT_EQ(gems, 0);  // paid before the purchase runs
    });
    Tap(confirmPoint);
    EXPECT_EQ(gems, 0);
    EXPECT_EQ(purchases, 1);
    EXPECT_TRUE(pages.empty());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ConfirmUIPopupTest, CloseButtonForgetsThePurchase) {
    gems = 100;
    popup->InitUI(21600, [this] { ++purchases; });
    Tap(closePoint);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(popup->confirmCallback, nullptr);
    popup->OnConfirm();  // a stray confirm after the close buys nothing
    EXPECT_EQ(gems, 100);
    EXPECT_EQ(purchases, 0);
}

// Both ways to get no gem amount end alike: a confirm neither pays, buys nor scrolls.
TEST_F(ConfirmUIPopupTest, RefusedPriceBuysNothing) {
    gems = 100;
    for (const char* table : {"0|0", "0|1"}) {  // rate 0 and rate 21 coins per gem
        data.Write("DataCSV/ShopCoinConfig", table);
        GameConfig::Init();
        engine::Debug::ScopedSilence silence;
        // With rate 0 the price of 1000 cannot be converted. The second table gives 72 x 60 x 1 =
        // 4320 coins, a hundredth of the fixture's, so the rate is 21.6 cut to 21; there the
        // refused input is the price 0.
        popup->InitUI(table == std::string("0|0") ? 1000 : 0, [this] { ++purchases; });
        EXPECT_EQ(popup->gemRequire, 0);
        popup->OnConfirm();
        EXPECT_EQ(purchases, 0);
        EXPECT_EQ(gems, 100);
        EXPECT_TRUE(pages.empty());
        EXPECT_FALSE(popup->IsOpen());
    }
}

}  // namespace
