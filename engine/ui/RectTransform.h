#pragma once
// The transform of every UI object: a rectangle placed relative to its parent's rectangle by anchors (fractions of
// the parent's size), a pivot (fraction of its own size) and an offset of the pivot from the anchor point.
//
//   size             = parent size * (anchorMax - anchorMin) + sizeDelta
//   local position   = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect (local)     = (-pivot * size, size)
//
// The local position follows these values at once, so world positions are valid after every change; moving the
// object through the plain Transform operations updates anchoredPosition to match. Units are canvas units
// (reference pixels); under a screen-space canvas world coordinates are screen pixels.

#include "engine/core/Transform.h"
#include "engine/ui/ComponentCache.h"
#include "engine/ui/LayoutTypes.h"

#include <array>

namespace engine {

class Canvas;
class CanvasGroup;
class Drawable2D;
class Graphic;
class ILayoutSettings;
class Mask;
class RectMask2D;

enum class RectEdge { Left, Right, Top, Bottom };
enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Transform {
public:
    RectTransform() = default;
    ~RectTransform() override = default;

    // A new UI object (on the "UI" layer) under `parent`, in the current scene.
    static RectTransform& Create(const std::string& name, Transform* parent = nullptr);
    // The RectTransform of an object, or null when it has a plain Transform.
    [[nodiscard]] static RectTransform* Of(const GameObject& object);
    [[nodiscard]] static RectTransform* Of(const Component& component);

    // Placement.
    [[nodiscard]] const Vector2& anchorMin() const { return anchorMin_; }
    [[nodiscard]] const Vector2& anchorMax() const { return anchorMax_; }
    [[nodiscard]] const Vector2& pivot() const { return pivot_; }
    [[nodiscard]] const Vector2& anchoredPosition() const { return anchoredPosition_; }
    [[nodiscard]] const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& value);
    void SetAnchorMax(const Vector2& value);
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value);
    void SetAnchoredPosition(const Vector2& value);
    void SetSizeDelta(const Vector2& value);
    // All four at once (one recalculation).
    void SetPlacement(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                      const Vector2& sizeDelta);
    // Edges relative to the anchors: offsetMin = lower-left corner - lower-left anchor, offsetMax likewise.
    [[nodiscard]] Vector2 offsetMin() const;
    [[nodiscard]] Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Fill the parent with insets (left/bottom, right/top): anchors 0..1 and the offsets given.
    void Stretch(const Vector2& insetMin = Vector2(0), const Vector2& insetMax = Vector2(0));
    // Size along one axis, keeping anchors (sizeDelta adjusted).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchor to one parent edge with an inset from it and a size along that axis (layout groups use it).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle in local space (pivot at the origin) and its size.
    [[nodiscard]] const Rect& rect() const { return rect_; }
    [[nodiscard]] Vector2 size() const { return rect_.size(); }
    // Corners bottom-left, top-left, top-right, bottom-right in local or world space.
    [[nodiscard]] std::array<Vector3, 4> GetLocalCorners() const;
    [[nodiscard]] std::array<Vector3, 4> GetWorldCorners() const;
    // Grows whenever rect() changes.
    [[nodiscard]] std::uint64_t rectVersion() const { return rectVersion_; }

    // The parent's RectTransform, or null.
    [[nodiscard]] RectTransform* parentRect() const;

    // Recompute rect and local position from the parent (the canvas calls it after it sized its root).
    void Recalculate();

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    friend class UISystem;
    [[nodiscard]] Vector2 AnchorReference(const Rect& parent) const;
    [[nodiscard]] Rect ParentRectValue() const;
    void SizeChanged();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0.0f};
    Vector2 sizeDelta_{100.0f};
    Rect rect_{-50, -50, 100, 100};
    Vector2 appliedLocal_{0.0f};  // local xy last written by Recalculate
    Ref<Transform> lastParent_;   // the parent at the last change, whose layout must hear when we leave
    std::uint64_t rectVersion_ = 0;
    bool applying_ = false;
    // What the UI system saw at its last update (to notice activation and child changes).
    bool seenActive_ = false;
    int seenChildCount_ = -1;
    // The UI components of this object by role, kept while its components stay the same.
    struct Roles {
        Graphic* graphic = nullptr;
        Mask* mask = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* clip = nullptr;
        Canvas* canvas = nullptr;
        std::vector<ILayoutSettings*> settings;
        std::vector<Drawable2D*> drawables;
    };
    ComponentCache componentCache_;
    Roles roles_;
};

}  // namespace engine
