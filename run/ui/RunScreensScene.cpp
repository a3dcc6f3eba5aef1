#include "run/ui/RunScreensScene.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIRoot.h"
#include "engine/core/Scene.h"
#include "run/BattleManager.h"
#include "run/ui/AbilityUIScreen.h"
#include "run/ui/BattleUIScreen.h"
#include "run/ui/InGameLoseScreen.h"
#include "run/ui/InGamePauseScreen.h"
#include "run/ui/InGameWinScreen.h"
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

void AddDeveloperEntries() {
    DeveloperView::Add("BattleUIScreen", [] {
        SampleProgress();
        BattleManager::Instance().SelectChapter(3);
    });
    DeveloperView::Add("BattleManager", DeveloperView::Entry("BattleUIScreen"));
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
}

void RegisterRunScreens() {
    AddSceneBuilder(BuildRunScreens);
    StartupHooks::Set(StartupStep::BattleManagerInit, [] { BattleManager::Instance().Init(); });
    AddDeveloperEntries();
}
