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
#include "run/BattleManager.h"
#include "run/LevelManager.h"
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
    if (!run.isPlaying) run.OnClickPlayButton(false, false);
    record->listAbility = {1, 3, 5, 12, 7, 1, 22, 25};
    record->userXp = 160;
    record->coin = 345;
    record->listItem = {1, 1, 1, 30, 57};
    record->listMaterial = {1, 2, 2};
}

template <class T>
T* Screen() {
    return PopupManager::Get<T>();
}

void AddDeveloperEntries() {
    DeveloperView::Add("BattleUIScreen", [] {
        SampleProgress();
        BattleManager::Instance().SelectChapter(3);
    });
    DeveloperView::Add("BattleManager", DeveloperView::Entry("BattleUIScreen"));
    DeveloperView::Add("AbilityUIScreen", [] {
        SampleRun();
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
            popup->duration = 10;
            popup->InitUI(nullptr, nullptr);
        }
    });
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

}  // namespace

void BuildRunScreens(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    if (engine::RectTransform* home = UIRoot::Layer(UILayer::Home)) BattleManager::Create(*home);
    engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens);
    engine::RectTransform* popups = UIRoot::Layer(UILayer::Popups);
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
    AddDeveloperEntries();
}
