/*
 * Drives the look of a price button through optional references, so a part that is not set is
 * skipped.
 */
#include "progression/ButtonUpgradeCtrl.h"

#include "core/ui/UIButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ButtonUpgradeCtrl::Enabled(bool value) {
    if (engine::Text* label = labelPrice.Get()) label->color = value ? colorEnabled : colorDisable;
    if (engine::Image* face = buttonImage.Get()) face->sprite = value ? buttonSpriteEnabled : buttonSpriteDisable;
    if (engine::Image* icon = iconCurrency.Get()) icon->sprite = value ? iconCurrencyEnabled : iconCurrencyDisable;
}

// Shares the label colour with Enabled, so the later call wins: Enabled(false) and then
// Warning(false) leaves the price in colorEnabled.
void ButtonUpgradeCtrl::Warning(bool value) {
    if (engine::Text* label = labelPrice.Get()) label->color = value ? colorWarning : colorEnabled;
}

void ButtonUpgradeCtrl::Price(const std::string& price) {
    if (engine::Text* label = labelPrice.Get()) label->text = price;
}

// Adds to the listeners already there; an empty function is ignored.
void ButtonUpgradeCtrl::AddListener(std::function<void()> listener) {
    if (UIButton* button = GetComponent<UIButton>(); button && listener) {
        button->AddListener(UIButton::Callback(std::move(listener)));
    }
}
