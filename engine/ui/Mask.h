#pragma once
// Masks. Mask clips its children to the shape of the graphic on its object (through the stencil, following the
// graphic's visible pixels); showMaskGraphic false draws the shape into the stencil only. RectMask2D clips its
// children to its rectangle (a scissor; the bounding box when rotated) and skips children wholly outside it.
// Both refuse pointer input outside their rectangle.

#include "engine/core/Component.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class Graphic;

class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    [[nodiscard]] Graphic* graphic() const;
    // Enabled with an enabled graphic to give it its shape.
    [[nodiscard]] bool MaskEnabled() const;
    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint, const Component* eventCamera) const override;
};

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    // The clip rectangle in screen pixels.
    [[nodiscard]] Rect ScreenClipRect() const;
    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint, const Component* eventCamera) const override;
};

}  // namespace engine
