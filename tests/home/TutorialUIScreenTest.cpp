/*
 * Plays the tutorial on a home scene by tapping the places of the real buttons, and checks after a
 * step both the overlay on screen and the progress written to the store.
 * GameMaster::TriggerTutorial stands for a return home and picks the next step from chest,
 * equipment and talent. The long walkthrough builds on its own earlier state, so its blocks cannot
 * be reordered. The other tests cover the spotlight's animation and the resuming from stored
 * progress.
 */
#include "home/TutorialUIScreen.h"

#include "HomeSceneSupport.h"
#include "core/DataSave.h"
#include "core/GameMaster.h"
#include "engine/platform/KeyValueStore.h"
#include "home/ChestSilverUICtrl.h"
#include "home/MainUITaskbar.h"
#include "home/RewardUIPopup.h"
#include "home/TutorialCutout.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipSlotUICtrl.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/TalentUICardCtrl.h"
#include "progression/TalentUIScreen.h"
#include "run/BattleManager.h"
#include "run/ui/BattleUIScreen.h"
#include "tests/engine/render/GlTestSupport.h"

#include <algorithm>
#include <string>

namespace {

using testing_support::HomeSceneTest;

class TutorialUIScreenTest : public HomeSceneTest {
protected:
    // A new player back home from the first run.
    void StartFresh() {
        // Has to be set before StartHome to take effect. The walkthrough needs the battle page,
        // because the equipment step ends with a pointer on its Play button.
        withBattlePage = true;
        StartHome(false, true);
        // Pictures are an extra: without GL the flag stays false, Picture does nothing and the
        // checks still run.
        gl = engine::test::UseGl(scene, whyNoGl);
    }
    static TutorialUIScreen& Tutorial() { return *PopupManager::Get<TutorialUIScreen>(); }
    static Data::Tutorial& Progress() { return *GameData::Load<Data::Tutorial>(); }
    static UIButton& TaskbarButton(int page) {
        // The page number doubles as the child index in the taskbar, so the buttons must stand in
        // page order.
        return *Home().mainUITaskbar->content->GetChild(page)->gameObject().GetComponent<UIButton>();
    }
    static int Equipped() {
        const auto& items = Equip().listItem;
        // A slot of -1 marks an item lying in the bag; other values mean it is worn.
        return static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& i) { return i.slot != -1; }));
    }

    // The progress the store holds now, as "chest equip talent unlockEquip unlockTalent" flags.
    static std::string StoredSteps() {
        // Read from the store and not from Progress(), so a step changed just in memory is caught.
        // Capitals are finished steps and small letters unlocked pages: "CE-et" means chest and
        // equipment done, both pages open, talent still to do.
        const auto t = Stored<Data::Tutorial>();
        return std::string(t.tutorialChest ? "C" : "-") + (t.tutorialEquip ? "E" : "-") +
               (t.tutorialTalent ? "T" : "-") + (t.unlockEquip ? "e" : "-") + (t.unlockTalent ? "t" : "-");
    }
    void Picture(const std::string& name) {
        if (gl) engine::test::WritePicture(scene, "tutorial_" + name);
    }
    // The step's own button, shown over `real` (so a tap on the real button's place lands on it).
    static void ExpectArmedOver(const UIButton* overlay, const engine::Component& real) {
        // The overlay must be visible and within half a unit of the real button on both axes, or a
        // tap aimed at the real one would miss it.
        ASSERT_TRUE(Shown(overlay));
        const engine::Vector3 at = overlay->transform().position();
        const engine::Vector3 want = real.transform().position();
        EXPECT_NEAR(at.x, want.x, 0.5f);
        EXPECT_NEAR(at.y, want.y, 0.5f);
    }

    bool gl = false;
    std::string whyNoGl;
};

// The whole tutorial from a fresh save: each step shows once, does the real button's work and is in the store
// right after, so a kill at any point resumes at the right step.
TEST_F(TutorialUIScreenTest, WalksANewPlayerThroughTheChestTheEquipmentAndTheTalent) {
    StartFresh();
    ASSERT_EQ(Equipped(), 1) << "the starting weapon";
    ASSERT_TRUE(Home().mainScrollRect->IsLocked(MainUIScreen::equipmentPage));

    // chest: a free key announced, then the spotlight on the silver chest
    GameMaster::TriggerTutorial();
    // Key and finished chest step are stored together, before the chest is opened. A restart at
    // this point therefore keeps the key and does not hand out a second one.
    EXPECT_EQ(User().silverKey, 1);
    EXPECT_EQ(Stored<Data::User>().silverKey, 1);
    EXPECT_EQ(StoredSteps(), "C----");
    ASSERT_TRUE(PopupManager::Get<RewardUIPopup>()->IsOpen());
    Frames(60);
    // Closing the reward popup is what moves the tutorial on to the shop page; the 21 frames after
    // it leave time for the scroll.
    PopupManager::Get<RewardUIPopup>()->Close();
    Frames(1);
    Frames(20);
    EXPECT_EQ(Home().mainScrollRect->currentPage(), MainUIScreen::shopPage);
    ChestSilverUICtrl& silver = *Shop().chestSilverUICtrl();
    ExpectArmedOver(Tutorial().tutorialChestButton.Get(), *silver.buttonBuy);
    EXPECT_TRUE(Shown(Tutorial().tutorialChestPanel.Get()));
    Frames(30);
    Picture("chest");
    // Counted before the tap, so that the one new entry at the end of the list is known to be the
    // drawn item.
    const std::size_t items = Equip().listItem.size();
    TapOn(*silver.buttonBuy);
    EXPECT_FALSE(Shown(Tutorial().tutorialChestButton.Get()));
    EXPECT_FALSE(Shown(Tutorial().tutorialCutout.Get()));
    EXPECT_EQ(User().silverKey, 0) << "the key opened it";
    ASSERT_EQ(Equip().listItem.size(), items + 1);
    // A copy, since the list goes on changing; its id is compared once the item has been put on.
    const Data::ItemBase drawn = Equip().listItem.back();
    EXPECT_TRUE(Box().IsOpen());

    // equipment: the chest screen's close points at the taskbar's equipment button
    for (int i = 0; i < 600 && Box().IsPlaying(); ++i) Frames(1);
    Box().Close();
    Frames(1);
    // Closing the chest screen opens the equipment page but does not finish the step: "C----"
    // becomes "C--e-", and the E follows with the first tap.
    EXPECT_EQ(StoredSteps(), "C--e-");
    EXPECT_FALSE(Home().mainScrollRect->IsLocked(MainUIScreen::equipmentPage));
    ExpectArmedOver(Tutorial().tutorialEquipButton1.Get(), TaskbarButton(MainUIScreen::equipmentPage));
    Frames(20);
    Picture("equip_1");
    TapOn(TaskbarButton(MainUIScreen::equipmentPage));
    EXPECT_EQ(StoredSteps(), "CE-e-") << "done from the first tap";
    Frames(30);
    EXPECT_EQ(Home().mainScrollRect->currentPage(), MainUIScreen::equipmentPage);
    const int slot = Tutorial().focusedSlot();
    // Guards the casts below: the one index picks both the real slot and the overlay button made
    // for it.
    ASSERT_GE(slot, 0);
    const EquipSlotUICtrl& target = *Inventory().equipmentUIScreen->listEquipSlotUICtrl[static_cast<std::size_t>(slot)];
    ExpectArmedOver(Tutorial().tutorialEquipButton2[static_cast<std::size_t>(slot)].Get(), *target.buttonSlot);
    Picture("equip_2");
    TapOn(*target.buttonSlot);
    EquipInfoUIScreen& detail = *PopupManager::Get<EquipInfoUIScreen>();
    EXPECT_TRUE(detail.IsOpen());
    Frames(30);
    ExpectArmedOver(Tutorial().tutorialEquipButton3.Get(), *detail.buttonEquip);
    EXPECT_FALSE(Shown(Tutorial().tutorialCutout.Get())) << "no spotlight over the detail";
    Picture("equip_3");
    TapOn(*detail.buttonEquip);
    EXPECT_EQ(Equipped(), 2);
    EXPECT_EQ(Inventory().FindItem(Equip().listItem.back().handle)->id, drawn.id);
    // Leaving the detail ends the step. The player is taken to the battle page, and the tutorial's
    // own pointer gives way to the battle screen's.
    TapOn(*detail.buttonBack);
    EXPECT_FALSE(detail.IsOpen());
    Frames(30);
    EXPECT_EQ(Home().mainScrollRect->currentPage(), MainUIScreen::battlePage);
    EXPECT_FALSE(Shown(Tutorial().tutorialPointer.Get()));
    EXPECT_TRUE(Shown(BattleManager::Instance().battleUIScreen->tutorialPointer.Get())) << "then Play is pointed at";

    // talent: at the next return home
    const int coins = User().coin;
    GameMaster::TriggerTutorial();
    // The return home opens the talent page; the step itself is finished by the tap on the
    // taskbar, which turns "CE-et" into "CETet".
    EXPECT_EQ(StoredSteps(), "CE-et");
    EXPECT_FALSE(Home().mainScrollRect->IsLocked(MainUIScreen::talentPage));
    ExpectArmedOver(Tutorial().tutorialTalentButton1.Get(), TaskbarButton(MainUIScreen::talentPage));
    Frames(20);
    Picture("talent_1");
    TapOn(TaskbarButton(MainUIScreen::talentPage));
    EXPECT_EQ(StoredSteps(), "CETet");
    EXPECT_TRUE(Home().sideBar->activeSelf());
    Frames(30);
    EXPECT_EQ(Home().mainScrollRect->currentPage(), MainUIScreen::talentPage);
    const TalentUICardCtrl* card = nullptr;
    for (const auto& ref : TalentManager::Instance().talentUIScreen->listTalentUICardCtrl) {
        // Found by talent id, not by position, and empty references in the list are passed over.
        if (ref && ref->talentId == TutorialUIScreen::tutorialTalentId) card = ref.Get();
    }
    ASSERT_NE(card, nullptr);
    ExpectArmedOver(Tutorial().tutorialTalentButton2.Get(), *card->buttonUpgrade);
    Picture("talent_2");
    TapOn(*card->buttonUpgrade);
    EXPECT_EQ(Talent().Getlevel(TutorialUIScreen::tutorialTalentId), 1);
    // The balance was noted before the step began, so whatever the step grants and the upgrade
    // costs must cancel out.
    EXPECT_EQ(User().coin, coins) << "the game paid for it";
    EXPECT_EQ(Stored<Data::Talent>().Getlevel(TutorialUIScreen::tutorialTalentId), 1);
    EXPECT_EQ(Stored<Data::User>().coin, coins);

    // done: nothing more is shown
    GameMaster::TriggerTutorial();
    Frames(30);
    EXPECT_FALSE(Shown(Tutorial().tutorialPointer.Get()));
    EXPECT_EQ(User().silverKey, 0);
}

TEST_F(TutorialUIScreenTest, TheSpotlightShrinksFromFifteenTimesItsSizeInAQuarterSecond) {
    StartFresh();
    TutorialCutout& cutout = *Tutorial().tutorialCutout;
    cutout.gameObject().SetActive(true);
    // Set before InitPosition, because the dark panel is expected to stay centred here while the
    // cutout itself moves to (100, 200).
    cutout.screenCentre = Tutorial().transform().position();
    cutout.InitPosition(100, 200);
    EXPECT_FLOAT_EQ(cutout.transform().localScale().x, TutorialCutout::startScale);
    EXPECT_FLOAT_EQ(cutout.transform().position().x, 100);
    EXPECT_FLOAT_EQ(cutout.transform().position().y, 200);
    EXPECT_FLOAT_EQ(cutout.panel->position().x, cutout.screenCentre.x) << "the dark panel stays on the screen";
    // Eight frames are about 0.13 s, so the scale must lie strictly between its start and 1. After
    // sixteen, about 0.27 s, the quarter second is over and it must be exactly 1.
    Frames(8);
    EXPECT_GT(cutout.transform().localScale().x, 1);
    EXPECT_LT(cutout.transform().localScale().x, TutorialCutout::startScale);
    Frames(8);
    EXPECT_FLOAT_EQ(cutout.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(cutout.transform().localScale().y, 1);
}

// What a start with this stored progress shows at the return home: each step resumes where the store says.
struct ResumeCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool chest, equip;
    bool itemInBag;    // a Common ring waits in the bag
    bool twoEquipped;  // a ring is on already
    bool ownsTalent;
    const char* after;  // StoredSteps() after the entry
    int armed;          // 0 none, 1 the equipment button, 2 the talent button
};

constexpr int commonRing = 55;
// The place the ring is put on. It differs from the starting weapon's, so wearing both makes two
// equipped items.
constexpr int ringOrder = 2;

// Derives from the walkthrough's fixture for its helpers, but calls StartHome directly, so these
// cases have no battle page and write no pictures.
class TutorialResumeTest : public TutorialUIScreenTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(TutorialResumeTest, AStartResumesAtTheStepTheStoreHolds) {
    const ResumeCase& c = GetParam();
    // The progress is filled in before StartHome, so the home screen comes up with it as after a
    // restart.
    Progress().tutorialChest = c.chest;
    Progress().tutorialEquip = c.equip;
    Progress().unlockEquip = c.equip;  // as the equipment step leaves it
    if (c.ownsTalent) Talent().Upgrade(1);
    StartHome(false, true);
    // Slot -1 puts the ring in the bag. Both cases begin this way, and the one with two items then
    // puts on that same ring, the last in the list.
    if (c.itemInBag || c.twoEquipped) (void)Inventory().AddItem(Data::ItemBase{commonRing, 1, -1});
    if (c.twoEquipped) {
        ASSERT_TRUE(Inventory().EquipItem(Equip().listItem.back().handle, ringOrder));
    }
    GameMaster::TriggerTutorial();
    EXPECT_EQ(StoredSteps(), c.after);
    EXPECT_EQ(Shown(Tutorial().tutorialEquipButton1.Get()), c.armed == 1);
    EXPECT_EQ(Shown(Tutorial().tutorialTalentButton1.Get()), c.armed == 2);
    EXPECT_EQ(User().silverKey, 0) << "the key comes with the chest step only";
}

// In the third case the store holds just the chest step, but weapon and ring are both on. The
// equipment step is thus marked done without a tap and the talent button is armed: "CE-et", 2. In
// the first case there is nothing to put on, so the step stays open and no button is armed:
// "C--et", 0.
constexpr ResumeCase resumeCases[] = {
    {"NothingToPutOn", true, false, false, false, false, "C--et", 0},
    {"AnItemToPutOn", true, false, true, false, false, "C--et", 1},
    {"TwoItemsOnSkipToTheTalent", true, false, false, true, false, "CE-et", 2},
    {"EquipmentDone", true, true, false, false, false, "CE-et", 2},
    {"EquipmentDoneATalentOwned", true, true, false, false, true, "CETet", 0},
};

INSTANTIATE_TEST_SUITE_P(Progress, TutorialResumeTest, ::testing::ValuesIn(resumeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
