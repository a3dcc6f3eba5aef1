/*
 * Connects the daily screens to the rest of the game and holds no rules of its own. Registration
 * only stores work for later: component fields, a scene builder, start-up steps and developer
 * entries. The builder creates the screens on their UI layers and fills the hooks that open them,
 * and the start-up steps then call InitUI on the screens they find. Nothing keeps a pointer to a
 * screen; each action looks it up when it runs and does nothing if it is absent.
 */
#include "home/DailyScreens.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UIText.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/DailyGiftItemUICtrl.h"
#include "home/DailyGiftUIPopup.h"
#include "home/DailyRewardUIScreen.h"
#include "home/DayMark.h"
#include "home/MainUIScreen.h"
#include "home/MonetizationUIScreen.h"
#include "home/PackUICtrl.h"
#include "home/ShopManager.h"
#include "progression/ProgressionHooks.h"

namespace {

// Each name is paired with a member pointer, so a reference added to one of these classes has to
// be listed here before the registry can know of it.
void RegisterComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<PackUICtrl>("PackUICtrl")
        .Field("labelValue", &PackUICtrl::labelValue)
        .Field("labelPrice", &PackUICtrl::labelPrice)
        .Field("iconPackage", &PackUICtrl::iconPackage)
        .Field("buttonBuy", &PackUICtrl::buttonBuy)
        .Field("iconGem", &PackUICtrl::iconGem)
        .Field("iconAds", &PackUICtrl::iconAds)
        .Field("labelFree", &PackUICtrl::labelFree);
    ComponentRegistry::Register<DailyGiftItemUICtrl>("DailyGiftItemUICtrl")
        .Field("rewardCard", &DailyGiftItemUICtrl::rewardCard)
        .Field("rewardIcon", &DailyGiftItemUICtrl::rewardIcon)
        .Field("labelQuantity", &DailyGiftItemUICtrl::labelQuantity)
        .Field("panelQuantity", &DailyGiftItemUICtrl::panelQuantity)
        .Field("panelDisabled", &DailyGiftItemUICtrl::panelDisabled);
}

// Serves any screen type that PopupManager can find and that has an InitUI without arguments. A
// step that runs before the screen is built is skipped, not postponed.
template <class Screen>
void InitScreen() {
    if (Screen* screen = PopupManager::Get<Screen>()) screen->InitUI();
}

void FillHooks() {
    // The hooks capture nothing, so building another scene simply assigns them again and they find
    // that scene's screens.
    GameHooks::openDailyGift = [] {
        if (DailyGiftUIPopup* popup = PopupManager::Get<DailyGiftUIPopup>()) popup->Open();
    };
    MainUIScreen::openDailyReward = [] {
        if (DailyRewardUIScreen* screen = PopupManager::Get<DailyRewardUIScreen>()) screen->Open();
    };
    MainUIScreen::openMonetization = [] {
        if (MonetizationUIScreen* screen = PopupManager::Get<MonetizationUIScreen>()) screen->Open();
    };
    ProgressionHooks::scrollShopToBottom = [] {
        if (ShopManager* shop = ShopManager::Existing()) shop->ScrollToBottom();
    };
}

// The developer view: each screen over the home screen with a day in progress.
void AddDeveloperEntries() {
    // Copied now, so the home entry must already be registered; otherwise this is empty and the
    // screens below open without the home screen behind them.
    const std::function<void()> home = DeveloperView::Entry("MainUIScreen");
    DeveloperView::Add("DailyGiftUIPopup", [home] {
        if (home) home();
        DailyGiftUIPopup* popup = PopupManager::Get<DailyGiftUIPopup>();
        if (!popup || !popup->dailyGiftData) return;
        popup->dailyGiftData->claim = 2;  // two gifts taken, the third cooling down
        popup->dailyGiftData->lastLogin = DayMark::Today();
        // Gifts are counted from zero here: with claim at 2, GiftOf(2) is the third gift.
        popup->cooldown = DailyGiftUIPopup::GiftOf(2).cooldown;
        popup->Open();
    });
    DeveloperView::Add("DailyRewardUIScreen", [home] {
        if (home) home();
        Data::DailyReward* calendar = GameData::Load<Data::DailyReward>();
        DailyRewardUIScreen* screen = PopupManager::Get<DailyRewardUIScreen>();
        if (!calendar || !screen) return;
        calendar->login = 3;  // three days reached and the first claimed: day 2 claimable, day 3 next
        calendar->claim = 1;
        // Today's mark makes the refresh inside Open see the same day. An older mark could raise
        // login to 4, and an empty one would set it to 1.
        calendar->lastLogin = DayMark::Today();
        screen->Open();
    });
    DeveloperView::Add("MonetizationUIScreen", [home] {
        if (home) home();
        if (MonetizationUIScreen* screen = PopupManager::Get<MonetizationUIScreen>()) screen->Open();
    });
}

}  // namespace

void BuildDailyScreens(engine::Scene& scene) {
    // The layer lookups below take no scene argument, so the current scene has to be set first.
    engine::Scene::SetCurrent(&scene);
    if (engine::RectTransform* popups = UIRoot::Layer(UILayer::Popups)) DailyGiftUIPopup::Create(*popups);
    // A missing layer leaves out its own screens only; the hooks are still filled and find nothing
    // to open.
    if (engine::RectTransform* screens = UIRoot::Layer(UILayer::Screens)) {
        DailyRewardUIScreen::Create(*screens);
        MonetizationUIScreen::Create(*screens);
    }
    FillHooks();
}

void RegisterDailyScreens() {
    RegisterComponents();
    AddSceneBuilder(BuildDailyScreens);
    StartupHooks::Set(StartupStep::DailyGiftInit, [] { InitScreen<DailyGiftUIPopup>(); });
    StartupHooks::Set(StartupStep::DailyRewardInit, [] { InitScreen<DailyRewardUIScreen>(); });
    StartupHooks::Set(StartupStep::MonetizationInit, [] { InitScreen<MonetizationUIScreen>(); });
    AddDeveloperEntries();
}
