/*
 * Ties the chapter screens to the code that opens them. Building puts the screens in the Screens
 * layer and fills callable hooks on LevelManager and BattleManager, through which the run and the
 * battle page open a screen without knowing its class. A hook looks its screen up through
 * PopupManager at the moment of the call and captures no pointer. Registration is a separate step
 * that adds the card component and the developer view's entries, whose actions also look the
 * screens up only when run.
 */
#include "home/ChapterScreens.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "home/ChapterUIScreen.h"
#include "home/ChapterUnlockUIScreen.h"
#include "home/RewardChapterUICtrl.h"
#include "home/RewardChapterUIScreen.h"
#include "run/BattleManager.h"
#include "run/LevelManager.h"

#include <utility>

namespace {

void ShowBattlePage() {
    if (const auto show = DeveloperView::Entry("MainUIScreen")) show();
}

// Sample progress of the developer view: chapters 1 to 3 open, chapter 2 chosen, one milestone claimed.
void SampleProgress() {
    if (Data::Battle* battle = GameData::Load<Data::Battle>()) {
        // The two fields count differently: highestChapter is a page index from 0, so 2 opens
        // chapters 1, 2 and 3, while selectChapter is the chapter number itself.
        battle->highestChapter = 2;
        battle->selectChapter = 2;
        battle->rewardClaim = 1;
    }
}

}  // namespace

void BuildChapterScreens() {
    engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens);
    if (!screens) return;
    ChapterUIScreen::Create(*screens);
    ChapterUnlockUIScreen::Create(*screens);
    RewardChapterUIScreen::Create(*screens);
    LevelManager::openChapterUnlock = [](int chapter, LevelManager::Action onClose) {
        ChapterUnlockUIScreen* unlock = PopupManager::Get<ChapterUnlockUIScreen>();
        if (!unlock) {
            // The way home hangs on this action, so without a screen to close it is run at once;
            // returning without it would leave the caller waiting.
            if (onClose) onClose();
            return;
        }
        unlock->InitUI(chapter, std::move(onClose));
    };
    // the battle page builds them at launch and opens them from its chapter and gift buttons
    BattleManager::initChapterScreens = [] {
        // Both lookups are tested because Build returns early, without screens, when the layer is
        // absent.
        if (ChapterUIScreen* picker = PopupManager::Get<ChapterUIScreen>()) picker->InitUI();
        if (RewardChapterUIScreen* rewards = PopupManager::Get<RewardChapterUIScreen>()) rewards->InitUI();
    };
    BattleManager::openChapterPicker = [] {
        if (ChapterUIScreen* picker = PopupManager::Get<ChapterUIScreen>()) picker->Open();
    };
    BattleManager::openChapterRewards = [] {
        if (RewardChapterUIScreen* rewards = PopupManager::Get<RewardChapterUIScreen>()) rewards->Open();
    };
}

void RegisterChapterScreens() {
    // the milestone cards are copied from their template
    engine::ComponentRegistry::Register<RewardChapterUICtrl>("RewardChapterUICtrl")
        .Field("labelChapter", &RewardChapterUICtrl::labelChapter)
        .Field("iconLocked", &RewardChapterUICtrl::iconLocked)
        .Field("main", &RewardChapterUICtrl::main);
    DeveloperView::Add("ChapterUIScreen", [] {
        ShowBattlePage();
        SampleProgress();
        if (ChapterUIScreen* picker = PopupManager::Get<ChapterUIScreen>()) picker->Open();
    });
    DeveloperView::Add("ChapterUnlockUIScreen", [] {
        ShowBattlePage();
        // A null close action is allowed, as Close tests the stored function before calling it.
        if (ChapterUnlockUIScreen* unlock = PopupManager::Get<ChapterUnlockUIScreen>()) unlock->InitUI(3, nullptr);
    });
    DeveloperView::Add("RewardChapterUIScreen", [] {
        ShowBattlePage();
        SampleProgress();
        if (RewardChapterUIScreen* rewards = PopupManager::Get<RewardChapterUIScreen>()) rewards->Open();
    });
}
