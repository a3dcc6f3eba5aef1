/*
 * Builds the currency bar and pushes new numbers into it. Create assembles the widgets, stores
 * references to them in the panel and then activates it, after which Start attaches the button
 * listeners. From then on the Update methods each write one widget from the values they are given,
 * and apart from the timer's last span the panel keeps no copy of those values. References are
 * tested before use, so an update for a missing widget does nothing.
 */
#include "progression/CurrencyUIPanel.h"

#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/EnergyUIPopup.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionUI.h"

#include <string>

namespace {

// One counter: a button-shaped well from `left` to `left + width` (UI units from the bar's left edge) with the
// currency's art at its left end and its number beside it.
struct Counter {
    UIButton& button;
    engine::Image& icon;
    engine::Text& value;
};

// The button is anchored at the bar's left edge and placed by its centre, hence left + width / 2.
// The energy counter with left 174 and width 170 is centred at 259 and ends at 344, which leaves
// 12 units before the coin counter at 356.
Counter MakeCounter(const std::string& name, engine::Transform& bar, float left, float width, const char* art) {
    UIButton& button = UIFactory::Button(name, bar, Placement{{0, 0.5f}, {0, 0.5f}, {left + width / 2, 0}, {width, 60}},
                                         UIStyle::well);
    button.soundName.clear();
    engine::Image& icon =
        ProgressionUI::Icon("Icon", button.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {8, 0}, {64, 64}});
    ProgressionUI::SetArt(icon, "CommonUI", art);
    engine::Text& value =
        ProgressionUI::Value("Value", button.transform(), 30, Placement{{0, 0}, {1, 1}, {18, 0}, {-56, 0}},
                             UIStyle::text, engine::TextAnchor::MiddleCenter);
    return {button, icon, value};
}

}  // namespace

CurrencyUIPanel& CurrencyUIPanel::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("CurrencyUIPanel", layer, Placement::TopBand(56, 112));
    // Kept inactive while the parts are made, so that Awake and Start run only once the fields
    // below are set. Start reads the button fields and would attach nothing if they were still
    // empty.
    screen.gameObject().SetActive(false);
    engine::Image& bar = UIFactory::Panel("Popup", screen, Placement::Fill(), {0.06f, 0.08f, 0.15f, 0.88f});
    engine::Transform& row = bar.transform();

    // the account level over its experience fill
    engine::Image& badge =
        UIFactory::Panel("Level", row, Placement{{0, 0.5f}, {0, 0.5f}, {86, 10}, {148, 50}}, UIStyle::header, 25);
    UIText& level = ProgressionUI::Caption("Label", badge.transform(), "label_lv"_key, 28, Placement::Fill(6));
    level.fontStyle = engine::FontStyle::Bold;
    engine::Image& track =
        UIFactory::Panel("ExpBar", row, Placement{{0, 0.5f}, {0, 0.5f}, {86, -30}, {148, 14}}, UIStyle::well, 7);
    engine::Image& fill = UIFactory::Panel("Fill", track.transform(), Placement::Fill(2), UIStyle::confirm, 5);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = static_cast<int>(engine::Image::OriginHorizontal::Left);

    // energy with the refill timer under it, then coins and gems
    Counter energy = MakeCounter("ButtonEnergy", row, 174, 170, "IconCurrencyUI_Energy");
    engine::Transform& energyButton = energy.button.transform();
    // MakeCounter spreads the number over the whole well. Here its lower edge rises to 35% of the
    // height, 21 of 60 units, to make room for the timer in the bottom part.
    energy.value.rectTransform().SetPlacement({0, 0.35f}, {1, 1}, {18, 0}, {-56, 0});
    engine::RectTransform& remain =
        UIFactory::Rect("PanelRemain", energyButton, Placement{{0, 0}, {1, 0.4f}, {18, 2}, {-56, 0}});
    engine::Text& remainLabel = ProgressionUI::Value("Remain", remain, 20, Placement::Fill(), UIStyle::textSoft,
                                                     engine::TextAnchor::MiddleCenter);
    remainLabel.fontStyle = engine::FontStyle::Normal;
    Counter coin = MakeCounter("ButtonCoin", row, 356, 170, "IconCurrencyUI_Coin");
    Counter gem = MakeCounter("ButtonGem", row, 538, 170, "IconCurrencyUI_Gem");

    CurrencyUIPanel& panel = screen.gameObject().AddComponent<CurrencyUIPanel>();
    panel.blockOnEnable = false;
    panel.popup = &bar.gameObject();
    panel.labelGem = &gem.value;
    panel.labelCoin = &coin.value;
    panel.labelEnergy = &energy.value;
    panel.labelRemain = &remainLabel;
    panel.labelLevel = &level;
    panel.sliderExp = &fill;
    panel.buttonGem = &gem.button;
    panel.buttonCoin = &coin.button;
    panel.buttonEnergy = &energy.button;
    panel.panelRemain = &remain.gameObject();
    panel.iconGemPos = &gem.icon.transform();
    panel.iconCoinPos = &coin.icon.transform();
    screen.gameObject().SetActive(true);
    panel.Open();
    return panel;
}

void CurrencyUIPanel::Awake() { PopupBehaviour::Awake(); }

void CurrencyUIPanel::Start() {
    if (UIButton* button = buttonEnergy.Get())
        button->AddListener(UIButton::Callback(this, &CurrencyUIPanel::ButtonEnergyCallback));
    // Both buttons share one callback, which is not told which of them was pressed.
    for (const auto& currency : {buttonGem, buttonCoin}) {
        if (UIButton* button = currency.Get())
            button->AddListener(UIButton::Callback(this, &CurrencyUIPanel::ButtonCurrencyCallback));
    }
}

// Toggles the child bar and does not call the base version. The object that carries this component
// stays active, so the Update methods can go on writing to the labels while the bar is hidden.
void CurrencyUIPanel::Open() {
    if (engine::GameObject* bar = popup.Get()) bar->SetActive(true);
}

void CurrencyUIPanel::Close() {
    if (engine::GameObject* bar = popup.Get()) bar->SetActive(false);
}

void CurrencyUIPanel::UpdateGem(int gem) {
    if (engine::Text* label = labelGem.Get()) label->text = std::to_string(gem);
}

void CurrencyUIPanel::UpdateCoin(int coin) {
    if (engine::Text* label = labelCoin.Get()) label->text = std::to_string(coin);
}

void CurrencyUIPanel::UpdateLevel(int level) {
    if (UIText* label = labelLevel.Get()) label->Text("label_lv"_key, std::vector<FormatArg>{level});
}

void CurrencyUIPanel::UpdateExp(int currentExp, int maxExp) {
    if (engine::Image* fill = sliderExp.Get()) {
        // Both operands become float first, since an integer division would give 0 until the level
        // is full: 30 of 120 gives 0.25. The test also keeps a maximum of 0 from being a divisor.
        fill->fillAmount = maxExp > 0 ? static_cast<float>(currentExp) / static_cast<float>(maxExp) : 1.0f;
    }
}

void CurrencyUIPanel::UpdateEnergy(int currentEnergy, int maxEnergy) {
    if (engine::Text* label = labelEnergy.Get())
        label->text = GameUtil::CreateString("{0}/{1}", currentEnergy, maxEnergy);
}

// Days are folded into hours, so the text never needs a day field: 90000 seconds is 1 day and 1
// hour and reads 25:00:00. At the switch of format, 3599 gives 59:59 and 3600 gives 01:00:00.
// Negative input counts as 0 and gives 00:00.
std::string CurrencyUIPanel::RemainText(int seconds) {
    const GameUtil::TimeSpan span = GameUtil::ToTimespan(seconds < 0 ? 0 : seconds);
    const int hours = span.days * 24 + span.hours;
    if (hours > 0) return GameUtil::CreateString("{0:D2}:{1:D2}:{2:D2}", hours, span.minutes, span.seconds);
    return GameUtil::CreateString("{0:D2}:{1:D2}", span.minutes, span.seconds);
}

void CurrencyUIPanel::UpdateRemain(int seconds) {
    // The stored span is clamped to 0 here. RemainText clamps again because it is public and
    // static and can be called with a raw value.
    timeSpan = GameUtil::ToTimespan(seconds < 0 ? 0 : seconds);
    if (engine::Text* label = labelRemain.Get()) label->text = RemainText(seconds);
}

void CurrencyUIPanel::PanelRemainEnable(bool enable) {
    if (engine::GameObject* panel = panelRemain.Get()) panel->SetActive(enable);
}

// The local popup hides the member of the same name, which is the bar's own object, so Open here
// acts on the energy dialog.
void CurrencyUIPanel::ButtonEnergyCallback() {
    if (PopupManager::Count() != 0) return;
    if (EnergyUIPopup* popup = PopupManager::Get<EnergyUIPopup>()) popup->Open();
}

void CurrencyUIPanel::ButtonCurrencyCallback() {
    if (PopupManager::Count() != 0) return;
    ProgressionHooks::GoToShop(*this);
}
