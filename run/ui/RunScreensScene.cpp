/*
 * Creates the run's screens on their UI layers and connects them to the run through function
 * slots. The run calls the slots in RunScreens and LevelManager, and these find their screen or
 * the running LevelManager at the moment of the call. RegisterRunScreens only registers the work;
 * BuildRunScreens does it when a scene is built. The developer entries open the same screens on
 * sample data, mostly after SampleRun has put a run and its record in place.
 */
#include "run/ui/RunScreensScene.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameScene.h"
#include "core/GameUpdate.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIRoot.h"
#include "engine/core/Scene.h"
#include "progression/CurrencyUIPanel.h"
#include "run/BattleManager.h"
#include "run/LevelManager.h"
#include "run/RunScene.h"
#include "run/RunScreens.h"
#include "run/ui/AbilityUIScreen.h"
#include "run/ui/AngelsUIPopup.h"
#include "run/ui/BattleUIScreen.h"
#include "run/ui/DevilUIPopup.h"
#include "run/ui/InGameLoseScreen.h"
#include "run/ui/InGamePauseScreen.h"
#include "run/ui/InGameWinScreen.h"
#include "run/ui/MagicianUIAdPopup.h"
#include "run/ui/MagicianUIBeginPopup.h"
#include "run/ui/MagicianUIRandomPopup.h"
#include "run/ui/ReviveUIPopup.h"

#include <utility>

namespace {

// The developer view's player: some runs in, chapter 2 cleared, chapter 3 reached room 7.
void SampleProgress() {
    if (Data::Battle* record = GameData::Load<Data::Battle>()) {
        record->highestChapter = 2;
        record->highestRoom = 7;
        record->selectChapter = 3;
    }
}

// The developer view's run: chapter 1's intro room with the hero, some picks and drops in the record.
void SampleRun() {
    if (auto* user = GameData::Load<Data::User>()) user->isPassTutorial = true;
    Data::Battle* record = GameData::Load<Data::Battle>();
    if (!record) return;
    record->selectChapter = 1;
    LevelManager& run = LevelManager::Instance();
    // A run already in progress is kept, so several entries can be opened one after another. The
    // sample picks and drops are written after the start and replace the record's values in either
    // case.
    if (!run.isPlaying) run.OnClickPlayButton(false, false);
    record->listAbility = {1, 3, 5, 12, 7, 1, 22, 25};
    record->userXp = 160;
    record->coin = 345;
    record->listItem = {1, 1, 1, 30, 57};
    record->listMaterial = {1, 2, 2};
}

// Shorthand for the popup lookup. The result may be null, so callers check it before use.
template <class T>
T* Screen() {
    return PopupManager::Get<T>();
}

void AddDeveloperEntries() {
    DeveloperView::Add("BattleUIScreen", [] {
        SampleProgress();
        BattleManager::Instance().SelectChapter(3);
        if (CurrencyUIPanel* bar = Screen<CurrencyUIPanel>()) bar->Open();  // the bar over the page, as at home
    });
    // A second name for the entry added just above, which therefore has to come first.
    DeveloperView::Add("BattleManager", DeveloperView::Entry("BattleUIScreen"));
    DeveloperView::Add("AbilityUIScreen", [] {
        SampleRun();
        // Takes the pause that the run would normally hold around a choice; the picked callback
        // lets it go again. The angel and devil entries below work the same way.
        GameUpdate::Pause();
        if (auto* screen = Screen<AbilityUIScreen>()) {
            screen->InitUI(
                1, 4, [](const auto&) { GameUpdate::Resume(); }, [] {});
        }
    });
    DeveloperView::Add("InGamePauseScreen", [] {
        SampleRun();
        if (auto* screen = Screen<InGamePauseScreen>()) screen->Open();
    });
    DeveloperView::Add("ReviveUIPopup", [] {
        SampleRun();
        if (auto* popup = Screen<ReviveUIPopup>()) {
            // Set before InitUI, which copies the duration into the time left. The null actions
            // are fine, as the popup tests each one before calling it, so every outcome just
            // closes the offer.
            popup->duration = 10;
            popup->InitUI(nullptr, nullptr);
        }
    });
    // Shared by both result entries: the lose screen is passed as an InGameWinScreen pointer, so
    // it has the same labels and slider.
    const auto result = [](InGameWinScreen* screen) {
        SampleRun();
        if (!screen) return;
        screen->UpdateLabelRoom(9);
        screen->UpdateLabelChapter(1);
        screen->UpdateLabelLevel(6);
        screen->UpdateSliderExp(0.65f);
        screen->Open();
    };
    DeveloperView::Add("InGameWinScreen", [result] { result(Screen<InGameWinScreen>()); });
    DeveloperView::Add("InGameLoseScreen", [result] { result(Screen<InGameLoseScreen>()); });
    DeveloperView::Add("AngelsUIPopup", [] {
        SampleRun();
        GameUpdate::Pause();
        if (auto* popup = Screen<AngelsUIPopup>()) popup->InitUI([](const auto&) { GameUpdate::Resume(); });
    });
    DeveloperView::Add("DevilUIPopup", [] {
        SampleRun();
        GameUpdate::Pause();
        if (auto* popup = Screen<DevilUIPopup>()) popup->InitUI([](const auto&) { GameUpdate::Resume(); }, 120);
    });
    DeveloperView::Add("MagicianUIRandomPopup", [] {
        SampleRun();
        // Open is enough for the wheels, and no pause is taken here: Open takes the popup's own
        // pause and then calls InitUI itself.
        if (auto* popup = Screen<MagicianUIRandomPopup>()) popup->Open();
    });
    DeveloperView::Add("MagicianUIAdPopup", [] {
        SampleRun();
        if (auto* popup = Screen<MagicianUIAdPopup>()) popup->Open();
    });
    DeveloperView::Add("MagicianUIBeginPopup", [] {
        SampleRun();
        if (auto* popup = Screen<MagicianUIBeginPopup>()) popup->Open();
    });
}

// The result screen of a run: its labels, then open (it reads the record's rewards before the payout resets it).
void ShowResult(InGameWinScreen* screen, const RunScreens::Result& shown) {
    // With no screen to show, the result is skipped.
    if (!screen) return;
    screen->UpdateLabelRoom(shown.room);
    screen->UpdateLabelChapter(shown.chapter);
    screen->UpdateLabelLevel(shown.accountLevel);
    screen->UpdateSliderExp(shown.accountFill);
    screen->Open();
}

// The run's calls into its screens and into the battle page, and the magician's wheel after the final boss.
void FillRunSlots() {
    RunScreens::abilityUIScreen = [](int chapter, int level, RunScreens::AbilityPicked picked,
                                     RunScreens::Action reroll) {
        if (AbilityUIScreen* screen = Screen<AbilityUIScreen>()) {
            // The callbacks are moved only on this branch, so `picked` is still intact for the
            // fallback below.
            screen->InitUI(chapter, level, std::move(picked), std::move(reroll));
        } else if (picked) {
            picked(nullptr);  // no choice to show: the choice's pause is released
        }
    };
    RunScreens::reviveUIPopup = [](RunScreens::Action revive, RunScreens::Action cancel) {
        if (ReviveUIPopup* popup = Screen<ReviveUIPopup>()) {
            // The popup takes over both actions and runs at most one of them: revive after a
            // payment, cancel on a decline or at the end of the countdown.
            popup->InitUI(std::move(revive), std::move(cancel));
        } else if (cancel) {
            cancel();  // no offer to show: the death stands
        }
    };
    RunScreens::inGameWinScreen = [](const RunScreens::Result& shown) { ShowResult(Screen<InGameWinScreen>(), shown); };
    RunScreens::inGameLoseScreen = [](const RunScreens::Result& shown) {
        ShowResult(Screen<InGameLoseScreen>(), shown);
    };
    RunScreens::applyReward = [] { BattleManager::Instance().ApplyReward(); };
    RunScreens::selectChapter = [](int chapter) { BattleManager::Instance().SelectChapter(chapter); };
    // Does nothing when there is no LevelManager, as do the three encounter slots set in
    // BuildRunScreens.
    LevelManager::openAdvertWheel = [] {
        if (LevelManager* run = LevelManager::Existing()) run->MagicianAdNPCBehaviour();
    };
}

}  // namespace

void BuildRunScreens(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    // The battle page needs just the home layer, so it is built even when the layers for the other
    // screens are absent.
    if (engine::RectTransform* home = UIRoot::Layer(UILayer::Home)) {
        // a run hides the page with the home backdrop (until the home pager hosts it and hides it with itself)
        const engine::Ref<engine::GameObject> page(&BattleManager::Create(*home).gameObject());
        // The slot can outlive the page, so it holds a Ref and tests it on each call. The backdrop
        // is switched either way.
        LevelManager::showHomeScreens = [page](bool shown) {
            ShowHomeBackdrop(shown);
            if (engine::GameObject* shownPage = page.Get()) shownPage->SetActive(shown);
        };
    }
    engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens);
    engine::RectTransform* popups = UIRoot::Layer(UILayer::Popups);
    // Without both layers no run screen is created and the slots below stay as they were.
    if (!screens || !popups) return;
    AbilityUIScreen::Create(*screens);
    InGamePauseScreen::Create(*screens);
    InGameWinScreen::Create(*screens);
    InGameLoseScreen::Create(*screens);
    ReviveUIPopup::Create(*popups);
    AngelsUIPopup::Create(*popups);
    DevilUIPopup::Create(*popups);
    MagicianUIRandomPopup::Create(*popups);
    MagicianUIAdPopup::Create(*popups);
    MagicianUIBeginPopup::Create(*popups);

    // Order against the Create calls matters little to the slots themselves, since they look the
    // screens up when called, but they must not be called before the screens exist if a real
    // screen is to appear.
    FillRunSlots();
    // the run's encounters open them
    LevelManager::openAngel = [] {
        if (LevelManager* run = LevelManager::Existing()) run->AngelNPCBehaviour();
    };
    LevelManager::openDevil = [] {
        if (LevelManager* run = LevelManager::Existing()) run->DevilNPCBehaviour();
    };
    LevelManager::openRandomWheel = [] {
        if (LevelManager* run = LevelManager::Existing()) run->MagicianRandomNPCBehaviour();
    };
}

void RegisterRunScreens() {
    AddSceneBuilder(BuildRunScreens);
    StartupHooks::Set(StartupStep::BattleManagerInit, [] { BattleManager::Instance().Init(); });
    // The entries can be registered before any scene is built, because each looks up its screen
    // when it is opened.
    AddDeveloperEntries();
}
