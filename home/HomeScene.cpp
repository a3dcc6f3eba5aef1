#include "home/HomeScene.h"

#include "core/GameHooks.h"
#include "core/GameScene.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/Scene.h"
#include "home/MainScrollRect.h"
#include "home/MainUIScreen.h"
#include "progression/CharacterUIScreen.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/EquipManager.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/TalentManager.h"
#include "progression/TalentUIScreen.h"

namespace {

engine::Ref<MainUIScreen> homeScreen;

void AttachProgressionPages(MainUIScreen& home) {
    if (const TalentManager* talents = TalentManager::Existing()) {
        if (TalentUIScreen* page = talents->talentUIScreen.Get())
            home.AttachPage(MainUIScreen::talentPage, page->transform());
    }
    if (const EquipManager* inventory = EquipManager::Existing()) {
        if (EquipmentUIScreen* page = inventory->equipmentUIScreen.Get()) {
            home.AttachPage(MainUIScreen::equipmentPage, page->transform());
        }
        if (CharacterUIScreen* page = inventory->characterUIScreen.Get()) {
            home.AttachPage(MainUIScreen::heroPage, page->transform());
        }
    }
}

void FillGameHooks() {
    GameHooks::homePage = [] {
        const MainUIScreen* home = homeScreen.Get();
        const MainScrollRect* pager = home ? home->mainScrollRect.Get() : nullptr;
        return pager ? pager->currentPage() : MainUIScreen::battlePage;
    };
    GameHooks::scrollHomeToPage = [](int page) {
        if (MainUIScreen* home = homeScreen.Get()) home->ScrollToPage(page);
    };
}

void AddDeveloperEntries() {
    DeveloperView::Add("MainUIScreen", [] {
        if (MainUIScreen* home = homeScreen.Get()) home->Open();
        if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Open();
    });
}

}  // namespace

void BuildHome(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    engine::RectTransform* layer = UIRoot::Layer(UILayer::Home);
    if (!layer) return;
    MainUIScreen& home = MainUIScreen::Create(*layer);
    homeScreen = &home;
    AttachProgressionPages(home);
    // the currency bar stays over the pages
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->transform().SetAsLastSibling();
    FillGameHooks();
}

void RegisterHome() {
    AddSceneBuilder(BuildHome);
    AddDeveloperEntries();
}
