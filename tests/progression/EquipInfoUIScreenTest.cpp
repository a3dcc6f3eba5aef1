/*
 * Follows the item detail screen from opening it on a slot, through selecting, equipping and
 * upgrading, to closing it. InitUI() or a tap on a slot fixes the order being filled; the list
 * then offers fitting bag items plus the one worn there. The tests read the result from cards and
 * labels and, where it matters, from the saved item list.
 */
#include "progression/EquipInfoUIScreen.h"

#include "ProgressionSceneSupport.h"
#include "core/ui/UIText.h"
#include "progression/EquipSlotUICtrl.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/ItemUICtrl.h"

#include <stdexcept>
#include <vector>

namespace {

using testing_support::ProgressionSceneTest;

// Rings: 55 Common (cap 10), 58 Epic, 60 Ancient (cap 60), all ring slots are orders 2 and 3.
class EquipInfoUIScreenTest : public ProgressionSceneTest {
protected:
    EquipInfoUIScreen& Detail() { return *PopupManager::Get<EquipInfoUIScreen>(); }
    // Keeps the order of the cards, so a comparison checks the sorting as well as the selection of
    // items.
    std::vector<int> ShownIds() {
        std::vector<int> ids;
        for (const auto& ref : Detail().listItemUICtrl) ids.push_back(ref.Get()->Item()->id);
        return ids;
    }
    // Throws when the id is not listed, since a reference cannot express a missing card. With
    // duplicate ids the first card wins.
    ItemUICtrl& CardOf(int id) {
        for (const auto& ref : Detail().listItemUICtrl) {
            if (ref.Get()->Item()->id == id) return *ref.Get();
        }
        throw std::runtime_error("no card");
    }
    // On this screen the dimmed panel marks the item worn in the slot, not the one currently
    // selected.
    static bool Dimmed(const ItemUICtrl& card) { return card.panelDisable.Get()->activeSelf(); }
};

TEST_F(EquipInfoUIScreenTest, TappingASlotListsTheBagAndThatSlotsOwnItem) {
    Equip().listItem = {{55, 3, 3}, {58, 1, 2}, {55, 7, -1}, {60, 2, -1}, {1, 1, 0}};
    Start();
    EquipmentUIScreen& page = *Inventory().equipmentUIScreen.Get();
    page.gameObject().SetActive(true);
    TapOn(*page.listEquipSlotUICtrl[2].Get());
    ASSERT_TRUE(Detail().IsOpen());
    EXPECT_EQ(Detail().itemOrder, 2);
    // quality first, then level; never the ring of the other ring slot
    EXPECT_EQ(ShownIds(), (std::vector<int>{60, 58, 55}));
    // Level 7 identifies the bag ring; the other ring 55, at level 3, is worn in order 3 and must
    // stay out.
    EXPECT_EQ(CardOf(55).Item()->level, 7);
    EXPECT_TRUE(Dimmed(CardOf(58)));
    EXPECT_EQ(Inventory().FindItem(Detail().itemData)->id, 58) << "the slot's own item is selected";
    EXPECT_EQ(Detail().labelEquip.Get()->key, "title_btn_unequip");
}

TEST_F(EquipInfoUIScreenTest, EquippingIntoAnOccupiedSlotMovesTheMarkWithoutReopening) {
    Equip().listItem = {{58, 1, 2}, {60, 2, -1}};
    Start();
    Detail().InitUI(2);
    ItemUICtrl& ancient = CardOf(60);
    TapOn(ancient);
    EXPECT_EQ(Detail().labelEquip.Get()->key, "title_btn_equip");
    // The same button equips or unequips depending on whether the selected item is already worn,
    // as its label key tells.
    Detail().buttonEquip.Get()->OnClicked();
    EXPECT_TRUE(Dimmed(CardOf(60)));
    EXPECT_FALSE(Dimmed(CardOf(58)));
    // Equipping changes only the slots, so the items keep their places: index 0 is the Epic ring,
    // index 1 the Ancient one.
    EXPECT_EQ(Equip().listItem[0].slot, -1);
    EXPECT_EQ(Equip().listItem[1].slot, 2);
    EXPECT_EQ(Detail().labelEquip.Get()->key, "title_btn_unequip");
    // and off again
    Detail().buttonEquip.Get()->OnClicked();
    EXPECT_FALSE(Dimmed(CardOf(60)));
    EXPECT_EQ(Equip().listItem[1].slot, -1);
}

TEST_F(EquipInfoUIScreenTest, DetailShowsStatsWithPercentSignsAndTheUpgradeBelowTheCap) {
    Equip().listItem = {{58, 4, 2}, {55, 10, -1}};
    Equip().listMaterial = {{3, 7}};
    Start();
    Detail().InitUI(2);
    // Epic ring 58 at level 4: attack 32 + 3 x 3; attack% 6, boss damage% 10, crit% 3
    std::vector<std::string> lines;
    for (const auto& ref : Detail().listStatUICtrl) lines.push_back(ref.Get()->GetComponent<UIText>()->text);
    ASSERT_EQ(lines.size(), 4u);
    // Only the end of each line is compared, which leaves out the stat's name. A line shorter than
    // four characters would make substr throw.
    EXPECT_EQ(lines[0].substr(lines[0].size() - 4), " +41");
    EXPECT_EQ(lines[1].substr(lines[1].size() - 4), " +6%");
    EXPECT_TRUE(Detail().buttonUpgrade.Get()->gameObject().activeSelf());
    // Owned against required: 7 of material 3 in the bag, 1 needed for level 5.
    EXPECT_EQ(Detail().labelRequire.Get()->text, "7/1");
    EXPECT_EQ(Detail().labelPrice.Get()->text, "380");  // level 5 costs 380 coins

    // a Common ring at its cap of 10: no upgrade, no price
    TapOn(CardOf(55));
    EXPECT_FALSE(Detail().buttonUpgrade.Get()->gameObject().activeSelf());
}

TEST_F(EquipInfoUIScreenTest, AnEmptySlotShowsTheEmptyContentAndNoEquipButton) {
    // The bow is the only item, so order 4 has neither a worn item nor a candidate.
    Equip().listItem = {{1, 1, 0}};
    Start();
    Detail().InitUI(4);  // gloves
    EXPECT_TRUE(Detail().contentEmpty.Get()->activeSelf());
    EXPECT_FALSE(Detail().contentMain.Get()->activeSelf());
    EXPECT_FALSE(Detail().buttonEquip.Get()->gameObject().activeSelf());
}

// However it closes, it forgets the slot and the selection, recomputes the totals and runs its close action once.
TEST_F(EquipInfoUIScreenTest, EveryWayOfClosingClearsTheSelection) {
    Equip().listItem = {{58, 1, 2}, {60, 1, -1}};
    Start();
    for (const bool byBlocker : {false, true}) {
        SCOPED_TRACE(byBlocker ? "a tap beside it" : "its back button");
        int closes = 0;
        // Set again in every round because it captures that round's own counter by reference.
        Detail().onClose = [&closes] { ++closes; };
        Detail().InitUI(2);
        TapOn(CardOf(60));
        // Swaps the Ancient ring in before closing, so totals that were not recomputed would still
        // show the Epic ring's damage.
        Detail().buttonEquip.Get()->OnClicked();
        if (byBlocker) {
            PopupManager::CloseTop();
        } else {
            Detail().buttonBack.Get()->OnClicked();
        }
        EXPECT_FALSE(Detail().IsOpen());
        // -1 means no order and 0 no item; both must be cleared whichever way the screen closes.
        EXPECT_EQ(Detail().itemOrder, -1);
        EXPECT_EQ(Detail().itemData, 0u);
        EXPECT_EQ(closes, 1);
        // the page's totals follow the new ring
        EXPECT_EQ(Inventory().equipmentUIScreen.Get()->labelDmg.Get()->text,
                  std::to_string(Inventory().ComputeAttribute().damage));
        // the Epic ring back in its slot for the next way
        ASSERT_TRUE(Inventory().EquipItem(Equip().listItem[0].handle, 2));
    }
}

}  // namespace
