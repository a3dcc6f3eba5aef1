#pragma once
// Conversions between screen pixels and UI rects. Screen points have the origin at the bottom left, y up. Under a
// screen-space canvas world coordinates are screen pixels, so the camera argument may be null (and is not needed
// for the game's orthographic UI camera, which covers the screen).

#include "engine/math/Math.h"
#include "engine/ui/LayoutTypes.h"

namespace engine {

class Component;
class RectTransform;

class RectTransformUtility {
public:
    // The point of the rect's plane under a screen point, in the rect's local space (pivot at the origin). False
    // when the rect is seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Component* camera, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Component* camera, Vector3& worldPoint);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                           const Component* camera = nullptr);
    // The screen point of a UI world position.
    [[nodiscard]] static Vector2 WorldToScreenPoint(const Component* camera, const Vector3& worldPoint);
    // The screen-pixel bounding box of a rect (after rotation and scale).
    [[nodiscard]] static Rect ScreenBounds(const RectTransform& rect);
};

}  // namespace engine
