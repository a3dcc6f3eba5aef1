/*
 * Builds the settings panel, the language picker and the rating prompt into the home screen and
 * connects the prompt to the shop and the run. Those two ask for a rating through static slots, so
 * they need not know the prompt's class. The developer entries bring up the battle page first and
 * then open their own part on top of it.
 */
#include "home/SettingScreens.h"

#include "core/ui/DeveloperView.h"
#include "core/ui/ExpandableUICtrl.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/Scene.h"
#include "home/LanguageUIPopup.h"
#include "home/MainScrollRect.h"
#include "home/MainUIScreen.h"
#include "home/RatingUIPopup.h"
#include "home/SettingUIScreen.h"
#include "home/ShopManager.h"
#include "run/LevelManager.h"

namespace {

// The prompt is looked up at the time of the call, so the slots hold a plain function and no
// pointer to a popup that may be gone.
void OpenRating() {
    if (RatingUIPopup* prompt = PopupManager::Get<RatingUIPopup>()) prompt->Open();
}

// The developer view's home screen on the battle page, every page open.
void ShowBattlePage() {
    if (const auto show = DeveloperView::Entry("MainUIScreen")) show();
}

}  // namespace

void BuildSettingScreens(MainUIScreen& home) {
    const MainScrollRect* pager = home.mainScrollRect.Get();
    engine::RectTransform* pages = pager ? pager->content.Get() : nullptr;
    // The child count is tested before GetChild. Without a battle page the panel is left out,
    // while the popups are still made.
    if (pages && pages->childCount() > MainUIScreen::battlePage) {
        SettingUIScreen::Create(*pages->GetChild(MainUIScreen::battlePage));
    }
    if (engine::RectTransform* dialogs = UIRoot::Layer(UILayer::Popups)) {
        LanguageUIPopup::Create(*dialogs);
        RatingUIPopup::Create(*dialogs);
    }
    ShopManager::openRating = OpenRating;
    LevelManager::openRating = OpenRating;
}

void RegisterSettingScreens() {
    DeveloperView::Add("SettingUIScreen", [] {
        ShowBattlePage();
        for (SettingUIScreen* panel : engine::Scene::Current()->FindObjectsOfType<SettingUIScreen>()) {
            // Toggle flips the state, so a panel that is already open is left alone.
            if (ExpandableUICtrl* fold = panel->expandable.Get(); fold && !fold->isExpand) fold->Toggle();
        }
    });
    DeveloperView::Add("LanguageUIPopup", [] {
        ShowBattlePage();
        if (LanguageUIPopup* picker = PopupManager::Get<LanguageUIPopup>()) picker->Open();
    });
    DeveloperView::Add("RatingUIPopup", [] {
        ShowBattlePage();
        OpenRating();
    });
}
