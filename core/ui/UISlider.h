#pragma once
// A slider whose fill is shown only while the value is not exactly 0 (an empty bar shows no sliver of fill).

#include "engine/ui/Slider.h"

class UISlider : public engine::Slider {
public:
    void OnEnable() override;

protected:
    void Set(float value, bool notify) override;

private:
    void ShowFill();
};
