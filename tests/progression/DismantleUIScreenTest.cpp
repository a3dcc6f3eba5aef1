/*
 * Plays the dismantle screen by tapping its cards and pressing its button. A tap selects one card
 * at a time, which fills the reward preview and shows the button; the button pays the reward,
 * removes the item and rebuilds the card list. The expected amounts are checked both in the
 * preview and in the saved records.
 */
#include "progression/DismantleUIScreen.h"

#include "ProgressionSceneSupport.h"
#include "engine/ui/Text.h"
#include "home/RewardUICtrl.h"
#include "home/RewardUIPopup.h"
#include "progression/ItemUICtrl.h"

#include <vector>

namespace {

using testing_support::ProgressionSceneTest;

class DismantleUIScreenTest : public ProgressionSceneTest {
protected:
    DismantleUIScreen& Screen() { return *PopupManager::Get<DismantleUIScreen>(); }
    // The index follows the screen's sorted list, not the bag, and at() throws past its end. Cards
    // are looked up anew each time because dismantling rebuilds the list.
    ItemUICtrl& Card(std::size_t n) { return *Screen().listItemUICtrl.at(n).Get(); }
    bool ButtonShown() { return Screen().buttonDismantle.Get()->gameObject().activeSelf(); }
};

TEST_F(DismantleUIScreenTest, SelectingPreviewsTheRewardAndDismantlingPaysIt) {
    // bag: an Epic bow, a Common ring, an Ancient ring (never listed); the equipped bow is not listed either
    Equip().listItem = {{1, 1, 0}, {4, 3, -1}, {55, 1, -1}, {60, 1, -1}};
    // Starting from zero makes the final balance equal to the payment alone.
    User().coin = 0;
    Start();
    Screen().Open();
    ASSERT_EQ(Screen().listItemUICtrl.size(), 2u);
    EXPECT_EQ(Card(0).Item()->id, 4) << "highest quality first";
    EXPECT_FALSE(ButtonShown());

    TapOn(Card(1));
    EXPECT_TRUE(ButtonShown());
    TapOn(Card(0));
    EXPECT_FALSE(Card(1).panelDisable.Get()->activeSelf()) << "the previous card is free again";
    EXPECT_TRUE(Card(0).panelDisable.Get()->activeSelf());
    EXPECT_EQ(Screen().itemUICtrl.Get()->itemData(), Card(0).itemData());
    // Epic: 25 of the bow's material and 1500 coins
    const RewardUICtrl& material = *Screen().listRewardUICtrl.at(0).Get();
    ASSERT_TRUE(material.gameObject().activeSelf());
    EXPECT_EQ(material.labelQuantify.Get()->text, "x25");
    EXPECT_EQ(Screen().listRewardUICtrl.at(1).Get()->labelQuantify.Get()->text, "x1500");

    Screen().buttonDismantle.Get()->OnClicked();
    // Four items less the Epic bow; of the three left only the Common ring can still be listed.
    EXPECT_EQ(Equip().listItem.size(), 3u);
    EXPECT_EQ(UserManager::Instance().CoinData(), 1500);
    EXPECT_EQ(Equip().GetMaterialCount(1), 25);
    RewardUIPopup& popup = *PopupManager::Get<RewardUIPopup>();
    EXPECT_TRUE(popup.IsOpen());
    ASSERT_EQ(popup.listRewardUICtrl.size(), 2u);
    EXPECT_FALSE(ButtonShown()) << "the rebuilt list has no selection";
    ASSERT_EQ(Screen().listItemUICtrl.size(), 1u);
}

TEST_F(DismantleUIScreenTest, TappingTheSelectionAgainDeselects) {
    Equip().listItem = {{55, 1, -1}};
    Start();
    Screen().Open();
    TapOn(Card(0));
    TapOn(Card(0));
    // Handle 0 stands for no selection, which also hides the button and the preview.
    EXPECT_EQ(Screen().itemData, 0u);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Screen().listRewardUICtrl.at(0).Get()->gameObject().activeSelf());
}

}  // namespace
