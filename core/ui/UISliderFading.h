#pragma once
// Fills a UISlider on the same object towards a value at 2 units per second of real time (it runs on during the
// game pause). A value below the current one fills up to 1 first, wraps to empty and fills on from 0: an
// experience bar that passed a level.

#include "engine/core/Component.h"

#include <deque>

class UISlider;

class UISliderFading : public engine::Behaviour {
public:
    // One target of the fill; a wrap target empties the bar when it is reached.
    struct Target {
        float value = 0;
        bool wrap = false;
    };

    engine::Ref<UISlider> uiSlider;
    std::deque<Target> listValue;
    // Fill speed, slider units per second.
    static constexpr float speed = 2;

    void FadeToValue(float value);
    [[nodiscard]] bool IsFading() const { return !listValue.empty(); }

protected:
    void Awake() override;

private:
    void Step(float unscaledDeltaTime);
};
