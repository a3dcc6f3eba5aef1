/*
 * Animates a slider through a queue of targets. FadeToValue replaces the queue and registers Step,
 * which runs with unscaled time and unregisters itself once the queue is empty or the slider is
 * gone.
 */
#include "core/ui/UISliderFading.h"

#include "core/GameUpdate.h"
#include "core/ui/UISlider.h"
#include "engine/math/Math.h"

void UISliderFading::Awake() {
    uiSlider = GetComponent<UISlider>();
    if (UISlider* slider = uiSlider.Get()) slider->SetValue(0);
}

void UISliderFading::FadeToValue(float value) {
    UISlider* slider = uiSlider.Get();
    if (!slider) return;
    listValue.clear();
    // From 0.8 to 0.3 the queue is 1, then 0.3: the bar climbs 0.2, drops to 0 and climbs 0.3,
    // about a quarter of a second in all.
    if (value < slider->value()) listValue.push_back({1, true});
    listValue.push_back({value, false});
    GameUpdate::AddUpdateIgnore(GameUpdate::FrameCallback(this, &UISliderFading::Step));
}

void UISliderFading::Step(float unscaledDeltaTime) {
    UISlider* slider = uiSlider.Get();
    if (slider && !listValue.empty()) {
        const Target target = listValue.front();
        slider->SetValue(engine::math::MoveTowards(slider->value(), target.value, speed * unscaledDeltaTime));
        // MoveTowards stops on the target instead of passing it, so an exact comparison works.
        // What is left of the frame's step is not carried over to the next target.
        if (slider->value() == target.value) {
            if (target.wrap) slider->SetValue(0);
            listValue.pop_front();
        }
    }
    if (!slider || listValue.empty()) {
        listValue.clear();
        GameUpdate::RemoveUpdateIgnore(GameUpdate::FrameCallback(this, &UISliderFading::Step));
    }
}
