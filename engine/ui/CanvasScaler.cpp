/*
 * Derives the scale of a canvas from its own settings and the given screen size, without storing
 * anything.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Positive sizes keep both ratios positive, as the divisions and logarithms below need.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float match = math::Clamp01(matchWidthOrHeight);
            // A 1440 x 1280 screen against 720 x 1280 has ratios 2 and 1; at match 0.5 their
            // logarithms 1 and 0 blend to 0.5, a scale of about 1.41.
            const float logScale = math::LerpUnclamped(std::log2(byWidth), std::log2(byHeight), match);
            return std::exp2(logScale);
        }
    }
}

}  // namespace engine
