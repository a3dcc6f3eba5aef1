/*
 * Converts between a 0 to 1 fill and the width of a rectangle, which is the only place the value
 * is kept.
 */
#include "combat/SliderBase.h"

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"

float SliderBase::Fill() const {
    const engine::RectTransform* fill = slider.Get();
    if (!fill || sliderMaxWidth <= 0) return 0.0f;
    return fill->rect().width / sliderMaxWidth;
}

void SliderBase::SetFill(float value) {
    engine::RectTransform* fill = slider.Get();
    if (!fill) return;
    const float v = engine::math::Clamp01(value);
    // With widths 20 to 200, a fill of 0.05 gives 10, raised to 20, so Fill then reads 0.1.
    const float width = v == 0.0f ? 0.0f : engine::math::Clamp(v * sliderMaxWidth, sliderMinWidth, sliderMaxWidth);
    fill->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
}
