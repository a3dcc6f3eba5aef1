/*
 * Plays through the home scene's chapter screens: picking a chapter, claiming chapter milestones
 * and announcing a newly opened chapter. A test that needs certain progress writes it into the
 * battle record first, then starts the scene, opens a screen, taps its buttons and reads both the
 * widgets and the record. Tests with the battle page also set withBattlePage before the start and
 * initialise BattleManager after it. Chapters count from 1 while pages and lists count from 0, so
 * many checks turn on that difference of one.
 */
#include "HomeSceneSupport.h"
#include "WorldPreviewData.h"
#include "core/Config.h"
#include "core/DataSave.h"
#include "core/GameLanguage.h"
#include "core/GameResource.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/platform/KeyValueStore.h"
#include "home/ChapterUIScreen.h"
#include "home/ChapterUnlockUIScreen.h"
#include "home/RewardChapterUICtrl.h"
#include "home/RewardChapterUIScreen.h"
#include "home/RewardUICtrl.h"
#include "home/RewardUIPopup.h"
#include "run/BattleManager.h"
#include "run/LevelManager.h"
#include "run/ui/BattleUIScreen.h"

#include <filesystem>
#include <string>

namespace {

using testing_support::HomeSceneTest;

class ChapterScreensTest : public HomeSceneTest {
protected:
    // A fixture's constructor runs before SetUp, so the previews are in place before a test starts
    // the scene.
    ChapterScreensTest() { testing_support::AddWorldPreviews(); }

    // These accessors look the screen up on each call and dereference it at once, so the popup has
    // to exist already; the tests call them after StartHome.
    static ChapterUIScreen& Picker() { return *PopupManager::Get<ChapterUIScreen>(); }
    static RewardChapterUIScreen& Milestones() { return *PopupManager::Get<RewardChapterUIScreen>(); }
    static ChapterUnlockUIScreen& Unlock() { return *PopupManager::Get<ChapterUnlockUIScreen>(); }
    // Returns the loaded record itself and not a copy, so a test can set progress through it and
    // later read what the screens changed.
    static Data::Battle& Battle() { return *GameData::Load<Data::Battle>(); }
    static int PageCount() { return Picker().mainScrollRect->pageCount; }

    // Whether the preview of chapter `chapter` shows as locked: tinted, its last child (the lock) shown.
    static bool LooksLocked(int chapter) {
        const engine::GameObject* preview = Picker().listWorldUI[static_cast<std::size_t>(chapter - 1)].Get();
        EXPECT_NE(preview, nullptr);
        std::vector<engine::SkeletonGraphic*> graphics;
        preview->GetComponentsInChildren(graphics, true);
        EXPECT_FALSE(graphics.empty());
        const engine::Transform& root = preview->transform();
        const bool overlay = root.GetChild(root.childCount() - 1)->gameObject().activeSelf();
        // A lock shows in two ways, the tint and the overlay, and the two must agree. Checking
        // that here lets callers rely on the returned overlay state alone.
        EXPECT_EQ(graphics.front()->color == Picker().lockColor, overlay) << chapter;
        return overlay;
    }
};

// Chapters 1 to 3 open after chapter 2 was cleared; chapter 1 is chosen. Each page's labels and select button, and
// the wrap from the first page back to the coming-soon page.
TEST_F(ChapterScreensTest, ThePickerShowsEachChapterItsLockAndWhetherItCanBeChosen) {
    // A chapter is open up to highestChapter + 1, so with 2 cleared, chapter 3 is open and 4 is
    // the first locked one.
    Battle().highestChapter = 2;
    Battle().selectChapter = 1;
    StartHome();
    Picker().Open();
    ASSERT_EQ(Picker().listWorldUI.size(), GameConfig::Get<Config::Chapter>()->listData.size());
    EXPECT_EQ(PageCount(), static_cast<int>(Picker().listWorldUI.size()) + 1) << "and the coming-soon page";
    EXPECT_EQ(Picker().mainScrollRect->currentPage(), 0);
    // Being unlocked is not enough to be selectable: chapter 1 is open but already chosen, so its
    // button is hidden, while 2 and 3 are open and offered.
    struct Page {
        int chapter;
        bool locked, selectable;
    };
    for (const Page page : {Page{1, false, false}, Page{2, false, true}, Page{3, false, true}, Page{4, true, false},
                            Page{17, true, false}}) {
        Picker().mainScrollRect->SetPage(page.chapter - 1);
        EXPECT_EQ(Picker().selectedChapter, page.chapter);
        EXPECT_EQ(LooksLocked(page.chapter), page.locked) << page.chapter;
        EXPECT_EQ(Shown(Picker().buttonSelect.Get()), page.selectable) << page.chapter;
        const Config::ChapterBase& row = *GameConfig::Get<Config::Chapter>()->GetData(page.chapter);
        EXPECT_EQ(Picker().labelName->key, row.name);
        // rfind with position 0 tests for a prefix. The dot matters: without it, the label of
        // chapter 17 would also pass as chapter 1.
        EXPECT_EQ(Picker().labelName->text.rfind(std::to_string(page.chapter) + ".", 0), 0u)
            << Picker().labelName->text;
        EXPECT_NE(Picker().labelLength->text.find(std::to_string(row.length)), std::string::npos);
        EXPECT_EQ(Picker().labelDescription->key, row.des);
    }

    // previous from chapter 1 wraps to the coming-soon page
    Picker().mainScrollRect->SetPage(0);
    TapOn(*Picker().buttonPrevious);
    // Half a second at 60 frames a second, so the page change can finish before the index is read.
    Frames(30);
    EXPECT_EQ(Picker().mainScrollRect->currentPage(), PageCount() - 1);
    EXPECT_EQ(Picker().labelName->text, GameLanguage::LoadText("Null"));
    EXPECT_NE(Picker().labelLength->text.find("???"), std::string::npos);
    EXPECT_FALSE(Shown(Picker().buttonSelect.Get()));
    TapOn(*Picker().buttonNext);
    Frames(30);
    EXPECT_EQ(Picker().mainScrollRect->currentPage(), 0) << "and next wraps back";
}

TEST_F(ChapterScreensTest, SelectingAnOpenChapterChoosesItForTheNextRun) {
    Battle().highestChapter = 2;
    StartHome();
    Picker().Open();
    // Page 2 is chapter 3, the last open one when chapter 2 is cleared.
    Picker().mainScrollRect->SetPage(2);
    TapOn(*Picker().buttonSelect);
    EXPECT_EQ(Battle().selectChapter, 3);
    EXPECT_FALSE(Picker().IsOpen());
    Picker().Open();
    EXPECT_EQ(Picker().mainScrollRect->currentPage(), 2) << "it opens on the chosen chapter";
    EXPECT_FALSE(Shown(Picker().buttonSelect.Get())) << "already chosen";
    Picker().Close();
    Picker().Open();
    EXPECT_EQ(Picker().mainScrollRect->pageCount, PageCount()) << "pages are built once";
}

// The battle page's chapter button opens the picker; choosing a chapter there chooses it through the battle page,
// which names it at once.
TEST_F(ChapterScreensTest, TheBattlePageOpensThePickerAndShowsTheChapterChosen) {
    Battle().highestChapter = 2;
    Battle().selectChapter = 1;
    withBattlePage = true;
    StartHome();
    BattleManager::Instance().Init();
    // The same page object is kept for the whole test, so the last label check shows that the open
    // page was refreshed, not that a new one was built.
    BattleUIScreen& page = *BattleManager::Instance().battleUIScreen;
    EXPECT_EQ(page.labelName->key, "chapter_name_1");
    TapOn(*page.buttonSelect);
    ASSERT_TRUE(Picker().IsOpen()) << "the chapter button opens the picker";
    Picker().mainScrollRect->SetPage(2);
    TapOn(*Picker().buttonSelect);
    EXPECT_FALSE(Picker().IsOpen());
    EXPECT_EQ(Battle().selectChapter, 3);
    EXPECT_EQ(page.labelName->key, "chapter_name_3") << "the battle page redrawn";
}

// The gift box bounces while a milestone waits; the battle page's gift button opens the milestones, and the claim of
// the last one claimable stills the box.
TEST_F(ChapterScreensTest, AMilestoneClaimStillsTheBattlePagesGiftBox) {
    // With chapter 1 cleared and nothing claimed yet, one milestone is waiting, and the next needs
    // chapter 2. A single claim therefore has to stop the bouncing.
    Battle().highestChapter = 1;
    withBattlePage = true;
    StartHome();
    BattleManager::Instance().Init();
    BattleUIScreen& page = *BattleManager::Instance().battleUIScreen;
    ASSERT_TRUE(page.animComponent->IsPlaying(BattleUIScreen::giftBoxRunClip));
    TapOn(*page.buttonReward);
    ASSERT_TRUE(Milestones().IsOpen()) << "the gift button opens the milestones";
    // The milestone screen has to refer to the page that opened it, because the claim below must
    // change that page's animation.
    EXPECT_EQ(Milestones().battleUIScreen.Get(), &page);
    TapOn(*Milestones().buttonClaim);
    EXPECT_EQ(Battle().rewardClaim, 1);
    EXPECT_FALSE(page.animComponent->IsPlaying(BattleUIScreen::giftBoxRunClip));
    EXPECT_TRUE(page.animComponent->IsPlaying(BattleUIScreen::giftBoxIdleClip));
}

// A chapter without a preview keeps an empty page of its own: the pages after it still show their own chapter.
TEST_F(ChapterScreensTest, AMissingPreviewLeavesAGapAndShiftsNothing) {
    namespace fs = std::filesystem;
    const fs::path preview = testing_support::FoundationDataDir() / "Templates" / "WorldUIPrefab" / "WorldUI_2.json";
    // The file is moved out of the Templates folder and given another ending, so that a reload
    // does not pick it up as a template.
    const fs::path aside = testing_support::FoundationDataDir() / "WorldUI_2.json.aside";
    fs::rename(preview, aside);
    // Puts the file back however the test ends, including a failed ASSERT, which returns from the
    // function at once. Otherwise later tests would lack this preview.
    struct Restore {
        fs::path from, to;
        ~Restore() { fs::rename(from, to); }
    } restore{aside, preview};
    // Templates loaded earlier would still contain the preview, so they are dropped and read again
    // after the move. The ASSERT that follows stops the test if the preview is still found, since
    // the rest would then prove nothing.
    GameResource::Clear();
    GameResource::Init();
    ASSERT_EQ(ChapterUIScreen::PreviewTemplate("WorldUI_2"), nullptr);

    Battle().highestChapter = 2;
    StartHome();
    Picker().Open();
    ASSERT_EQ(Picker().listWorldUI.size(), GameConfig::Get<Config::Chapter>()->listData.size());
    // The slot stays in the list as an empty reference, which keeps index = chapter - 1 true for
    // the chapters after it: WorldUI_3 is still at index 2.
    EXPECT_FALSE(Picker().listWorldUI[1]) << "no preview for chapter 2";
    EXPECT_EQ(Picker().listWorldUI[2]->name, "WorldUI_3");
    EXPECT_FALSE(LooksLocked(3)) << "chapter 3 is open";
    EXPECT_TRUE(LooksLocked(4));
    Picker().mainScrollRect->SetPage(2);
    EXPECT_EQ(Picker().selectedChapter, 3);
    EXPECT_EQ(Picker().labelName->key, "chapter_name_3");
    EXPECT_TRUE(Shown(Picker().buttonSelect.Get()));
}

// The shipped milestones (chapters 1, 2, 3 ...) after chapter 1 was cleared: the first one is claimed once, then
// the second shows locked.
TEST_F(ChapterScreensTest, MilestonesPayOnceEachAndInOrder) {
    Battle().highestChapter = 1;
    StartHome();
    const Config::ChapterRewardBase first = GameConfig::Get<Config::ChapterReward>()->listData[0];
    // Taken before the claim, so that the later checks measure the increase and not the total.
    const int gems = User().gem;
    const int energy = User().energy;
    Milestones().Open();
    ASSERT_EQ(Milestones().listRewardChapterUICtrl.size(), GameConfig::Get<Config::ChapterReward>()->listData.size());
    EXPECT_TRUE(Shown(Milestones().buttonClaim.Get()));
    EXPECT_FALSE(Shown(Milestones().listRewardChapterUICtrl[0]->iconLocked.Get()));
    // The milestone on offer is enlarged to activeScale and an already claimed one goes back to 1,
    // so after the claim the enlargement moves from index 0 to index 1.
    EXPECT_FLOAT_EQ(Milestones().listRewardChapterUICtrl[0]->main->localScale().x, RewardChapterUICtrl::activeScale);
    EXPECT_TRUE(Shown(Milestones().listRewardChapterUICtrl[1]->iconLocked.Get()));
    EXPECT_EQ(Milestones().listRewardUICtrl.size(), 3u) << "energy, gems and a silver key";

    TapOn(*Milestones().buttonClaim);
    EXPECT_EQ(User().gem, gems + first.gem);
    EXPECT_EQ(User().energy, energy + first.energy);
    // No starting amount is added here, so this relies on the user beginning without silver keys.
    EXPECT_EQ(User().silverKey, first.silverKey);
    EXPECT_EQ(Battle().rewardClaim, 1);
    // The counter and the goods have to be stored together. The counter alone would lose the
    // reward after a restart, and the goods alone would allow a second claim.
    EXPECT_EQ(Stored<Data::Battle>().rewardClaim, 1) << "written with its goods";
    EXPECT_EQ(Stored<Data::User>().gem, gems + first.gem);
    EXPECT_TRUE(PopupManager::Get<RewardUIPopup>()->IsOpen());

    // the next one is for chapter 2, not cleared yet
    EXPECT_FALSE(Shown(Milestones().buttonClaim.Get()));
    EXPECT_TRUE(Shown(Milestones().listRewardChapterUICtrl[1]->iconLocked.Get()));
    EXPECT_FLOAT_EQ(Milestones().listRewardChapterUICtrl[1]->main->localScale().x, RewardChapterUICtrl::activeScale);
    EXPECT_FLOAT_EQ(Milestones().listRewardChapterUICtrl[0]->main->localScale().x, 1);
    // The button is hidden by now, so the handler is called directly: it must refuse by itself and
    // not depend on the button being out of reach.
    Milestones().ButtonClaimCallback();  // a second tap, or a claim from code
    EXPECT_EQ(User().gem, gems + first.gem);
    EXPECT_EQ(Battle().rewardClaim, 1);
}

TEST_F(ChapterScreensTest, AfterTheLastMilestoneTheLastStaysShownWithoutAClaim) {
    const int count = static_cast<int>(GameConfig::Get<Config::ChapterReward>()->listData.size());
    Battle().highestChapter = 17;
    // The counter is also the index of the next milestone. At count it is one past the last row,
    // so the screen has to hold the shown index at count - 1.
    Battle().rewardClaim = count;
    StartHome();
    Milestones().Open();
    EXPECT_EQ(RewardChapterUIScreen::ShownMilestone(), count - 1);
    EXPECT_FALSE(Shown(Milestones().buttonClaim.Get()));
    EXPECT_FALSE(Milestones().listRewardUICtrl.empty()) << "the last milestone's goods";
    Milestones().ButtonClaimCallback();
    EXPECT_EQ(Battle().rewardClaim, count);
}

// The new-chapter screen takes no tap for 0.75 s (the blocker's included); its close runs the way home once.
TEST_F(ChapterScreensTest, TheNewChapterScreenIgnoresTapsAtFirstAndGoesHomeOnce) {
    StartHome();
    int wayHome = 0;
    ASSERT_TRUE(LevelManager::openChapterUnlock);
    // The callback stands for the way home and counts its runs. It captures a local by reference,
    // so the screen has to be closed before the test ends.
    LevelManager::openChapterUnlock(3, [&wayHome] { ++wayHome; });
    ASSERT_TRUE(Unlock().IsOpen());
    ASSERT_NE(Unlock().worldUI.Get(), nullptr);
    EXPECT_EQ(Unlock().worldUI->name, "WorldUI_3");
    EXPECT_EQ(Unlock().labelName->key, "chapter_name_3");
    EXPECT_FALSE(Shown(Unlock().buttonTapToClose.Get()));
    PopupManager::CloseTop();  // a tap on the blocker
    Frames(40);                // 0.67 s
    EXPECT_TRUE(Unlock().IsOpen());
    EXPECT_FALSE(Shown(Unlock().buttonTapToClose.Get()));
    // 40 + 6 = 46 frames are 0.767 s, just past the 0.75 s limit that 40 frames (0.667 s) had not
    // reached.
    Frames(6);
    ASSERT_TRUE(Shown(Unlock().buttonTapToClose.Get()));
    TapOn(*Unlock().buttonTapToClose);
    EXPECT_FALSE(Unlock().IsOpen());
    EXPECT_EQ(wayHome, 1);
    EXPECT_EQ(Unlock().worldUI.Get(), nullptr);
    // Closing a screen that is already closed must not run the callback again.
    Unlock().Close();
    EXPECT_EQ(wayHome, 1);
}

}  // namespace
