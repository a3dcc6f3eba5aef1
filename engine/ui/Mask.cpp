/*
 * Refuses pointer input outside a mask's rectangle and supplies the scissor box of a rectangular
 * mask. Both mask kinds share one hit test, which works on the rectangle and not on the graphic's
 * visible pixels.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    const Graphic* shape = graphic();
    return isActiveAndEnabled() && shape && shape->isActiveAndEnabled();
}

namespace {
// A disabled mask, or one without a RectTransform, accepts every point, so it blocks no input.
bool InsideOwnRect(const Behaviour& mask, const Vector2& screenPoint, const Component* camera) {
    if (!mask.isActiveAndEnabled()) return true;
    const RectTransform* rect = RectTransform::Of(mask);
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}
}  // namespace

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Component* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

// Without a RectTransform this is a zero-size rectangle at the origin.
Rect RectMask2D::ScreenClipRect() const {
    const RectTransform* rect = RectTransform::Of(*this);
    return rect ? RectTransformUtility::ScreenBounds(*rect) : Rect();
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Component* eventCamera) const {
    return InsideOwnRect(*this, screenPoint, eventCamera);
}

}  // namespace engine
