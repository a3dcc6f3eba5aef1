#pragma once
// Scales a root canvas for the screen. With ScaleWithScreenSize the canvas keeps the reference resolution's
// proportions: MatchWidthOrHeight blends (in log space) between matching the width (0) and the height (1);
// Expand keeps the whole reference visible (narrow screens keep the width, wide screens keep the height); Shrink
// fills the screen with the reference, cropping one way.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    // Screen pixels per canvas unit for a screen of this size (pixels).
    [[nodiscard]] float ComputeScaleFactor(const Vector2& screenSize) const;
};

}  // namespace engine
