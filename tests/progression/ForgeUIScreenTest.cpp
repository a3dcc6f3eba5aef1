#include "progression/ForgeUIScreen.h"

#include "ProgressionSceneSupport.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Text.h"
#include "progression/ForgeSlotUICtrl.h"
#include "progression/ForgeSuccessUIScreen.h"
#include "progression/ItemUICtrl.h"

#include <vector>

namespace {

using testing_support::ProgressionSceneTest;

// Items: 55 Common ring, 56 its Uncommon quality, 1 Common bow, 60 Ancient ring.
class ForgeUIScreenTest : public ProgressionSceneTest {
protected:
    ForgeUIScreen& Forge() { return *PopupManager::Get<ForgeUIScreen>(); }
    // The list card of the n-th candidate shown.
    ItemUICtrl& Card(std::size_t n) { return *Forge().listItemUICtrl.at(n).Get(); }
    std::vector<ItemHandle> Slots() {
        std::vector<ItemHandle> held;
        for (const auto& slot : Forge().listForgeSlotUICtrl) held.push_back(slot.Get()->GetItemData());
        return held;
    }
    bool ForgeButtonShown() { return Forge().buttonForge.Get()->gameObject().activeSelf(); }
};

TEST_F(ForgeUIScreenTest, ListsOnlyBagItemsWithThreeCopies) {
    Equip().listItem = {{55, 1, -1}, {55, 4, -1}, {55, 2, 2},  {1, 1, 0},   {1, 1, -1},
                        {1, 3, -1},  {1, 2, -1},  {60, 1, -1}, {60, 1, -1}, {60, 1, -1}};
    Start();
    Forge().Open();
    // two Common rings in the bag and one equipped do not make a candidate; Ancient rings are the top
    std::vector<std::pair<int, int>> shown;
    for (const auto& ref : Forge().listItemUICtrl) shown.emplace_back(ref.Get()->Item()->id, ref.Get()->Item()->level);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{1, 3}, {1, 2}, {1, 1}}));
    EXPECT_FALSE(ForgeButtonShown());
}

TEST_F(ForgeUIScreenTest, PlacingAndTakingOutFollowTheQueue) {
    Equip().listItem = {{55, 1, -1}, {55, 1, -1}, {55, 1, -1}, {55, 1, -1}, {1, 1, -1}, {1, 1, -1}, {1, 1, -1}};
    Start();
    Forge().Open();
    // sorted: the Common bows (type 0) before the Common rings (type 2)
    const ItemHandle bow = Card(0).itemData();
    const ItemHandle ring0 = Card(3).itemData();
    const ItemHandle ring1 = Card(4).itemData();
    const ItemHandle ring2 = Card(5).itemData();

    TapOn(Card(3));
    TapOn(Card(0));  // another item: ignored
    EXPECT_EQ(Slots(), (std::vector<ItemHandle>{ring0, 0, 0}));
    TapOn(Card(4));
    TapOn(Card(5));
    EXPECT_EQ(Slots(), (std::vector<ItemHandle>{ring0, ring1, ring2}));
    EXPECT_TRUE(ForgeButtonShown());
    EXPECT_TRUE(Card(4).panelDisable.Get()->activeSelf());
    TapOn(Card(6));  // the queue is full
    EXPECT_EQ(Forge().listItemDataForge.size(), 3u);

    // the second placed comes out alone; tapping its slot works like tapping its card
    TapOn(*Forge().listForgeSlotUICtrl[1].Get()->itemUICtrl.Get());
    EXPECT_EQ(Slots(), (std::vector<ItemHandle>{ring0, 0, ring2}));
    EXPECT_FALSE(ForgeButtonShown());
    EXPECT_FALSE(Card(4).panelDisable.Get()->activeSelf());
    // the first placed empties everything
    TapOn(Card(3));
    EXPECT_EQ(Slots(), (std::vector<ItemHandle>{0, 0, 0}));
    EXPECT_TRUE(Forge().listItemDataForge.empty());
    (void)bow;
}

TEST_F(ForgeUIScreenTest, ForgingKeepsTheFirstPlacedLevelAndShowsTheResult) {
    Equip().listItem = {{55, 2, -1}, {55, 9, -1}, {55, 5, -1}};
    Start();
    Forge().Open();
    // sorted by level: 9, 5, 2; the level-2 copy is placed first
    TapOn(Card(2));
    TapOn(Card(0));
    TapOn(Card(1));
    const ItemHandle first = Card(2).itemData();
    Forge().buttonForge.Get()->OnClicked();
    ASSERT_EQ(Equip().listItem.size(), 1u);
    EXPECT_EQ(Equip().listItem[0].id, 56);
    EXPECT_EQ(Equip().listItem[0].level, 2);
    EXPECT_EQ(Equip().listItem[0].handle, first);
    ForgeSuccessUIScreen& success = *PopupManager::Get<ForgeSuccessUIScreen>();
    EXPECT_TRUE(success.IsOpen());
    EXPECT_EQ(success.labelMaxLevelBefore.Get()->text, "10");
    EXPECT_EQ(success.labelMaxLevelAfter.Get()->text, "20");
    EXPECT_EQ(success.labelStatBaseBefore.Get()->text, "11");  // 10 + 1 a level
    EXPECT_EQ(success.labelStatBaseAfter.Get()->text, "17");   // 15 + 2 a level
    EXPECT_EQ(success.labelRank.Get()->key, "label_uncommon");
    EXPECT_TRUE(success.labelStatNew.Get()->gameObject().activeSelf()) << "the Uncommon ring adds attack percent";
    // the rebuilt list is empty now
    EXPECT_TRUE(Forge().contentEmpty.Get()->activeSelf());

    // only after 1.8 s does a tap close it, and the card forgets the item
    EXPECT_FALSE(success.tapToClose.Get()->gameObject().activeSelf());
    Frames(115);
    ASSERT_TRUE(success.tapToClose.Get()->gameObject().activeSelf());
    success.tapToClose.Get()->OnClicked();
    EXPECT_FALSE(success.IsOpen());
    EXPECT_EQ(success.itemUICtrl.Get()->itemData(), 0u);
}

}  // namespace
