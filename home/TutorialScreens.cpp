/*
 * Puts the tutorial overlay on the top UI layer and ties it to the moments that start its steps.
 * The ties are callbacks held by the other screens, so those do not need to include the tutorial.
 */
#include "home/TutorialScreens.h"

#include "core/ConfigEquipment.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "home/DailyRewardUIScreen.h"
#include "home/MainUIScreen.h"
#include "home/OpenBoxUIScreen.h"
#include "home/TutorialUIScreen.h"

namespace {

// Looked up at each call, so a callback kept from earlier does not hold on to an old overlay.
TutorialUIScreen* Tutorial() { return PopupManager::Get<TutorialUIScreen>(); }

}  // namespace

void BuildTutorialScreens() {
    engine::RectTransform* top = UIRoot::Layer(UILayer::Top);
    if (!top) return;
    // The overlay needs one tap button for each equip slot. Without the table it gets none, and
    // the slot step stops with a warning.
    const auto* slots = GameConfig::Get<Config::EquipOrder>();
    TutorialUIScreen::Create(*top, slots ? static_cast<int>(slots->listData.size()) : 0);
    GameHooks::continueTutorial = [] {
        if (TutorialUIScreen* tutorial = Tutorial()) tutorial->TutorialChest_RewardSilverKey();
    };
    // the chest screen's and the login calendar's close start the equipment step when it is due
    const auto focusEquipment = [] {
        if (TutorialUIScreen* tutorial = Tutorial()) tutorial->TutorialEquip_FocusEquipmentButton();
    };
    OpenBoxUIScreen::onClosedTutorial = focusEquipment;
    DailyRewardUIScreen::onClosedTutorial = focusEquipment;
}

void RegisterTutorialScreens() {
    // the chest step's spotlight on the shop's silver chest
    DeveloperView::Add("TutorialUIScreen", [] {
        // The shop has to be showing first, as the spotlight is laid over its silver chest.
        if (const auto show = DeveloperView::Entry("ShopManager")) show();
        if (TutorialUIScreen* tutorial = Tutorial()) tutorial->TutorialChest_ScrollToShop();
    });
}
