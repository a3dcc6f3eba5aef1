#pragma once
// A bar filled by width: the fill rectangle is as wide as the fill times its maximum width, at least its minimum
// width while anything shows, and nothing at 0.

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

class SliderBase : public engine::Behaviour {
public:
    float sliderMinWidth = 0;  // template
    float sliderMaxWidth = 0;  // template
    engine::Ref<engine::RectTransform> slider;

    // 0 .. 1: the fill rectangle's width over the maximum width (0 without a width to measure).
    [[nodiscard]] float Fill() const;
    void SetFill(float value);
};
