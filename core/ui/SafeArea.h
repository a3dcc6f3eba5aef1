#pragma once
// Fits a full-screen panel's upper-right corner to the device's safe area (clear of notches and rounded corners)
// once, when the panel starts. The lower-left anchor keeps the value it was built with.

#include "engine/core/Component.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"

class SafeArea : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::ScreenRect lastSafeArea;  // pixels, bottom-left origin

    // Applies the device's safe area now when it differs from the last one applied.
    void Refresh();

protected:
    void Start() override;
};
