/*
 * Enabling and setting both run the base slider first and then ShowFill, which therefore reads the
 * value the base settled on; without a fill rect it does nothing.
 */
#include "core/ui/UISlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void UISlider::OnEnable() {
    Slider::OnEnable();
    ShowFill();
}

void UISlider::Set(float value, bool notify) {
    Slider::Set(value, notify);
    ShowFill();
}

void UISlider::ShowFill() {
    if (engine::RectTransform* fill = fillRect.Get()) fill->gameObject().SetActive(this->value() != 0.0f);
}
