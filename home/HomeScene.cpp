/*
 * Assembles the home screen and puts the shop, progression and battle pages into its pager.
 * RegisterHome stores the scene builder, the shop's start-up step and the developer entries;
 * BuildHome later creates the objects and installs the callbacks that other code uses to turn
 * pages or hide the home screen for a run. Those callbacks share one reference, homeScreen, and
 * test it on each use. Progression pages may be attached by the builder or by the start-up step,
 * depending on whether their managers exist when the scene is built.
 */
#include "home/HomeScene.h"

#include "core/GameHooks.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "home/ChapterScreens.h"
#include "home/ChestSilverUICtrl.h"
#include "home/DailyScreens.h"
#include "home/MainScrollRect.h"
#include "home/MainUIScreen.h"
#include "home/OpenBoxUIScreen.h"
#include "home/SettingScreens.h"
#include "home/ShopManager.h"
#include "home/SubScrollRect.h"
#include "home/TutorialScreens.h"
#include "progression/CharacterUIScreen.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/EquipManager.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/TalentManager.h"
#include "progression/TalentUIScreen.h"
#include "run/BattleManager.h"
#include "run/LevelManager.h"
#include "run/RunScene.h"

namespace {

// Set by BuildHome and read by callbacks that can be called without a home screen, so each reader
// tests Get first.
engine::Ref<MainUIScreen> homeScreen;

// Managers or pages that do not exist yet are passed over without an error, which lets this run
// early and again at the shop's start. In that case AttachPage receives the same pages twice.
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

// The shop on page 0; its list hands sideways drags to the pager.
void AttachShop(MainUIScreen& home, engine::Transform& layer) {
    ShopManager& shop = ShopManager::Create(layer);
    engine::GameObject* page = shop.shopPage.Get();
    if (!page) return;
    home.AttachPage(MainUIScreen::shopPage, page->transform());
    if (engine::Transform* list = page->transform().Find("List")) {
        // The adapter sits on the list's own object and needs both ends: the list's ScrollRect and
        // the home pager.
        auto& adapter = list->gameObject().AddComponent<SubScrollRect>();
        adapter.scrollRect = list->gameObject().GetComponent<engine::ScrollRect>();
        adapter.mainScrollRect = home.mainScrollRect;
    }
}

// The developer view's pages: the home screen turned to `page`, every page open.
void ShowPage(int page) {
    MainUIScreen* home = homeScreen.Get();
    if (!home) return;
    home->Open();
    // Every page is unlocked before the pager turns, so the requested page is already open
    // whatever the player's progress.
    for (int i = 0; i < MainUIScreen::pageCount; ++i) home->UpdateLocked(i, false);
    if (MainScrollRect* pager = home->mainScrollRect.Get()) pager->SetPage(page);
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) bar->Open();
}

void FillGameHooks() {
    GameHooks::homePage = [] {
        const MainUIScreen* home = homeScreen.Get();
        const MainScrollRect* pager = home ? home->mainScrollRect.Get() : nullptr;
        // Without a home screen or pager, callers are told the battle page and need no special
        // case.
        return pager ? pager->currentPage() : MainUIScreen::battlePage;
    };
    GameHooks::scrollHomeToPage = [](int page) {
        if (MainUIScreen* home = homeScreen.Get()) home->ScrollToPage(page);
    };
}

void AddDeveloperEntries() {
    DeveloperView::Add("MainUIScreen", [] { ShowPage(MainUIScreen::battlePage); });
    DeveloperView::Add("ShopManager", [] { ShowPage(MainUIScreen::shopPage); });
    DeveloperView::Add("OpenBoxUIScreen", [] {
        ShowPage(MainUIScreen::shopPage);
        OpenBoxUIScreen* screen = PopupManager::Get<OpenBoxUIScreen>();
        if (!screen) return;
        // a golden chest of eight items of every quality, the rebuy after a discounted purchase
        std::vector<Data::ItemBase> items;
        for (const int quality : {1, 2, 1, 3, 2, 4, 1, 5}) {
            // A quality that yields no item is left out, so the list can hold fewer than eight.
            if (auto item = ChestUICtrl::DrawItemOfQuality(quality)) items.push_back(*item);
        }
        screen->UpdateButtonBuyChestGolden(30);
        screen->InitUI(std::move(items), 1, nullptr, nullptr);
    });
    // progression's pages now live in the pager: their entries turn it to their page first
    const std::pair<const char*, int> pages[] = {
        {"TalentUIScreen", MainUIScreen::talentPage},       {"EquipmentUIScreen", MainUIScreen::equipmentPage},
        {"CharacterUIScreen", MainUIScreen::heroPage},      {"EquipInfoUIScreen", MainUIScreen::equipmentPage},
        {"ForgeUIScreen", MainUIScreen::equipmentPage},     {"ForgeSuccessUIScreen", MainUIScreen::equipmentPage},
        {"DismantleUIScreen", MainUIScreen::equipmentPage}, {"MaterialInfoUIPopup", MainUIScreen::equipmentPage},
        {"TweenUIManager", MainUIScreen::equipmentPage},    {"BattleUIScreen", MainUIScreen::battlePage},
        {"BattleManager", MainUIScreen::battlePage},
    };
    for (const auto& [name, page] : pages) {
        // Takes the existing entry before adding a wrapper under the same name, so the wrapper can
        // still call it. Entries must be registered before this runs; names without one are
        // skipped.
        std::function<void()> open = DeveloperView::Entry(name);
        if (!open) continue;
        // The init-capture copies page because a structured binding cannot be captured by name in
        // C++17; open is copied too, as both end with the loop pass.
        DeveloperView::Add(name, [open, page = page] {
            ShowPage(page);
            open();
        });
    }
}

}  // namespace

void BuildHome(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    engine::RectTransform* layer = UIRoot::Layer(UILayer::Home);
    // Without the home layer nothing is built and no hook is installed.
    if (!layer) return;
    MainUIScreen& home = MainUIScreen::Create(*layer);
    // Assigned before the hooks are filled, since they reach the home screen only through this
    // reference.
    homeScreen = &home;
    AttachShop(home, *layer);
    AttachProgressionPages(home);  // when the managers have started already (tests); else at the shop's start
    if (BattleManager* battle = BattleManager::Existing())
        home.AttachPage(MainUIScreen::battlePage, battle->transform());
    if (engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens)) OpenBoxUIScreen::Create(*screens);
    BuildSettingScreens(home);
    BuildTutorialScreens();
    BuildChapterScreens();
    // the currency bar stays over the pages, and shows with them
    if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) {
        // Has to follow the creation of the pages: a sibling added later under the same parent
        // would be drawn over the bar.
        bar->transform().SetAsLastSibling();
        bar->Open();
    }
    FillGameHooks();
    // a run hides the pager with the rest of the home screen, and shows it again when it ends
    LevelManager::showHomeScreens = [](bool shown) {
        ShowHomeBackdrop(shown);
        if (MainUIScreen* home = homeScreen.Get()) home->gameObject().SetActive(shown);
        // The bar is opened and closed separately, because switching the home object off does not
        // close it.
        if (CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>()) {
            if (shown) {
                bar->Open();
            } else {
                bar->Close();
            }
        }
    };
}

void RegisterHome() {
    AddSceneBuilder(BuildHome);
    StartupHooks::Set(StartupStep::ShopManagerInit, [] {
        // the managers found their pages among their children when they started; now the pager takes them
        if (MainUIScreen* home = homeScreen.Get()) AttachProgressionPages(*home);
        ShopManager::Instance().Init();
    });
    // Must precede RegisterDailyScreens, which copies the "MainUIScreen" entry added here. In the
    // reverse order that copy would be empty.
    AddDeveloperEntries();
    RegisterDailyScreens();
    RegisterSettingScreens();
    RegisterTutorialScreens();
    RegisterChapterScreens();
}
