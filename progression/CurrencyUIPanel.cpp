#include "progression/CurrencyUIPanel.h"

#include "core/GameUtil.h"
#include "core/LanguageKey.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionHooks.h"

#include <string>

void CurrencyUIPanel::Awake() { PopupBehaviour::Awake(); }

void CurrencyUIPanel::Start() {
    if (UIButton* button = buttonEnergy.Get())
        button->AddListener(UIButton::Callback(this, &CurrencyUIPanel::ButtonEnergyCallback));
    for (const auto& currency : {buttonGem, buttonCoin}) {
        if (UIButton* button = currency.Get())
            button->AddListener(UIButton::Callback(this, &CurrencyUIPanel::ButtonCurrencyCallback));
    }
}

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
    if (UIText* label = labelLevel.Get()) label->Text("label_lv"_key, {level});
}

void CurrencyUIPanel::UpdateExp(int currentExp, int maxExp) {
    if (engine::Image* fill = sliderExp.Get()) {
        fill->fillAmount = maxExp > 0 ? static_cast<float>(currentExp) / static_cast<float>(maxExp) : 1.0f;
    }
}

void CurrencyUIPanel::UpdateEnergy(int currentEnergy, int maxEnergy) {
    if (engine::Text* label = labelEnergy.Get())
        label->text = GameUtil::CreateString("{0}/{1}", currentEnergy, maxEnergy);
}

std::string CurrencyUIPanel::RemainText(int seconds) {
    const GameUtil::TimeSpan span = GameUtil::ToTimespan(seconds < 0 ? 0 : seconds);
    const int hours = span.days * 24 + span.hours;
    if (hours > 0) return GameUtil::CreateString("{0:D2}:{1:D2}:{2:D2}", hours, span.minutes, span.seconds);
    return GameUtil::CreateString("{0:D2}:{1:D2}", span.minutes, span.seconds);
}

void CurrencyUIPanel::UpdateRemain(int seconds) {
    timeSpan = GameUtil::ToTimespan(seconds < 0 ? 0 : seconds);
    if (engine::Text* label = labelRemain.Get()) label->text = RemainText(seconds);
}

void CurrencyUIPanel::PanelRemainEnable(bool enable) {
    if (engine::GameObject* panel = panelRemain.Get()) panel->SetActive(enable);
}

void CurrencyUIPanel::ButtonEnergyCallback() {
    if (PopupManager::Count() != 0) return;
    // The energy popup arrives with the bar's look (EnergyUIPopup).
}

void CurrencyUIPanel::ButtonCurrencyCallback() {
    if (PopupManager::Count() != 0) return;
    ProgressionHooks::GoToShop(*this);
}
