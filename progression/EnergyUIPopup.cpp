/*
 * Offers energy in two ways, for gems or for a rewarded video, with prices and amounts taken from
 * the general config. Create builds both offers and activates the dialog, Awake wires the buttons
 * and Start fills in the numbers. The gem path is settled within the tap, while the video path
 * ends later in one of two callbacks. Energy is credited through UserManager, and this dialog does
 * not update the currency bar itself.
 */
#include "progression/EnergyUIPopup.h"

#include "core/Config.h"
#include "core/GameConfig.h"
#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionUI.h"
#include "progression/UserManager.h"
#include "services/AdsExtension.h"

#include <string>

namespace {

// Gives null when either the config table or its data is absent. Callers test for that before they
// read a price or an amount.
const Config::GeneralBase* General() {
    const auto* general = GameConfig::Get<Config::General>();
    return general && general->data ? &*general->data : nullptr;
}

// One offer: the energy it brings over a button that pays for it. Returns the button and its price label.
struct Offer {
    UIButton& button;
    engine::Text& receive;
    engine::Text& price;
};

// The value x is the offset of the offer's centre from the middle of the dialog. At -125 and 125,
// wells 220 wide end at -15 and 15 and so leave a gap of 30.
Offer MakeOffer(const std::string& name, engine::Transform& body, float x, const char* payArt, engine::Color color) {
    engine::Image& well = UIFactory::Panel(name, body, Placement::Centre({x, -85}, {220, 250}), UIStyle::well, 22);
    engine::Image& energy =
        ProgressionUI::Icon("Energy", well.transform(), Placement{{0.5f, 1}, {0.5f, 1}, {0, -70}, {96, 96}});
    ProgressionUI::SetArt(energy, "CommonUI", "IconCurrencyUI_Energy");
    engine::Text& receive = ProgressionUI::Value("Receive", well.transform(), 36,
                                                 Placement{{0, 1}, {1, 1}, {0, -140}, {-20, 44}}, UIStyle::gold);
    UIButton& button =
        UIFactory::Button("Button", well.transform(), Placement{{0.5f, 0}, {0.5f, 0}, {0, 48}, {190, 76}}, color);
    engine::Image& pay =
        ProgressionUI::Icon("Currency", button.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {40, 0}, {52, 52}});
    ProgressionUI::SetArt(pay, "CommonUI", payArt);
    engine::Text& price =
        ProgressionUI::Value("Price", button.transform(), 34, Placement{{0, 0}, {1, 1}, {30, 0}, {-80, -8}});
    return {button, receive, price};
}

}  // namespace

EnergyUIPopup& EnergyUIPopup::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("EnergyUIPopup", layer, {560, 520});
    dialog.title.key = "title_energy"_key;
    engine::Transform& body = dialog.body.transform();
    UIText& description = UIFactory::Label<UIText>("Description", body, "", 28, UIStyle::textSoft,
                                                   engine::TextAnchor::MiddleCenter, Placement::TopBand(150, 76, 30));
    description.key = "notice_energy_refill"_key;
    UIFactory::FitToBox(description);
    const Offer gems = MakeOffer("OfferGem", body, -125, "IconCurrencyUI_Gem", UIStyle::confirm);
    const Offer video = MakeOffer("OfferVideo", body, 125, "IconUI_Video", UIStyle::gem);
    // The video offer has no price, so this caption takes the same rectangle as the price label
    // that MakeOffer always builds. That label is hidden below, or the two would overlap.
    UIText& free = ProgressionUI::Caption("Free", video.button.transform(), "label_free"_key, 32,
                                          Placement{{0, 0}, {1, 1}, {30, 0}, {-80, -8}});
    free.fontStyle = engine::FontStyle::Bold;
    video.price.gameObject().SetActive(false);

    EnergyUIPopup& popup = dialog.screen.gameObject().AddComponent<EnergyUIPopup>();
    popup.popup = &dialog.content.gameObject();
    popup.buttonClose = &dialog.close;
    popup.buttonBuyEnergyByGem = &gems.button;
    popup.buttonBuyEnergyByAds = &video.button;
    popup.labelEnergyCost = &gems.price;
    popup.labelEnergyGemReceive = &gems.receive;
    popup.labelEnergyAdsReceive = &video.receive;
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

void EnergyUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonClose.Get()) button->AddListener(UIButton::Callback(this, &EnergyUIPopup::OnClose));
    if (UIButton* button = buttonBuyEnergyByGem.Get())
        button->AddListener(UIButton::Callback(this, &EnergyUIPopup::ButtonBuyEnergyByGemCallback));
    if (UIButton* button = buttonBuyEnergyByAds.Get())
        button->AddListener(UIButton::Callback(this, &EnergyUIPopup::ButtonBuyEnergyByAdsCallback));
}

// The numbers are written once, not at each opening. Without a config the labels keep what they
// were built with.
void EnergyUIPopup::Start() {
    const Config::GeneralBase* general = General();
    if (!general) return;
    if (engine::Text* label = labelEnergyCost.Get()) label->text = std::to_string(general->energyCost);
    if (engine::Text* label = labelEnergyGemReceive.Get())
        label->text = GameUtil::CreateString("x{0}", general->energyGemReceive);
    if (engine::Text* label = labelEnergyAdsReceive.Get())
        label->text = GameUtil::CreateString("x{0}", general->energyAdsReceive);
}

// With a cost of 50, a balance of 30 leads to the shop, while 50 or more goes on to the purchase.
// The dialog closes on every path, also when there is no config and nothing was bought.
void EnergyUIPopup::ButtonBuyEnergyByGemCallback() {
    const Config::GeneralBase* general = General();
    UserManager& user = UserManager::Instance();
    if (general && user.GemData() < general->energyCost) {
        ProgressionHooks::GoToShop(*this);
    } else if (general && user.GemData(-general->energyCost)) {
        user.GemModifier(-general->energyCost);
        user.EnergyData(general->energyGemReceive);
    }
    Close();
}

void EnergyUIPopup::ButtonBuyEnergyByAdsCallback() {
    // The video outlasts this call and the dialog may be gone when it ends. The callbacks
    // therefore hold a reference and do nothing if it has become empty; in that case no energy is
    // credited either.
    const engine::Ref<EnergyUIPopup> popup(this);
    AdsExtension::ShowRewardedVideo(
        "BuyEnergy",
        [popup] {
            if (EnergyUIPopup* open = popup.Get()) open->OnVideoWatched();
        },
        [popup] {
            if (EnergyUIPopup* open = popup.Get()) open->OnVideoFailed();
        });
}

// Credits the energy first and then closes. Closing does not depend on the config, so the dialog
// never stays open after a watched video.
void EnergyUIPopup::OnVideoWatched() {
    if (const Config::GeneralBase* general = General()) UserManager::Instance().EnergyData(general->energyAdsReceive);
    Close();
}

// The dialog is left open under the message, so the player can still try again or pay with gems.
void EnergyUIPopup::OnVideoFailed() {
    if (MessageUIScreen* message = PopupManager::Get<MessageUIScreen>())
        message->InitUI(std::string("notice_no_video_available"_key));
}
