#pragma once
// A scroll view: content dragged inside a viewport, with inertia (velocity decays by decelerationRate per second),
// elastic or clamped edges and mouse-wheel scrolling. normalizedPosition is 0 at the left/bottom end and 1 at the
// right/top end of the scrollable range. Subclasses (a pager that snaps to pages) override the drag handlers and
// call the base ones; an inner scroll view can hand drags to an outer one by calling its handlers directly.
// onDragStart/onDragStep/onDragEnd are raised after the base handling.

#include "engine/core/Event.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null = this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (smoothing time)
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    float scrollSensitivity = 1.0f;   // canvas units per wheel notch

    Event<Vector2> onValueChanged;  // normalized position, whenever the content or the bounds moved
    Event<PointerEventData&> onDragStart;
    Event<PointerEventData&> onDragStep;
    Event<PointerEventData&> onDragEnd;

    [[nodiscard]] const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    [[nodiscard]] bool IsDragging() const { return dragging_; }

    [[nodiscard]] Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    [[nodiscard]] float horizontalNormalizedPosition() const;
    [[nodiscard]] float verticalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);

    [[nodiscard]] RectTransform& viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(const Vector2& delta) const;
    void EnsureLayoutHasRebuilt() const;
    [[nodiscard]] static float RubberDelta(float overStretching, float viewSize);

private:
    [[nodiscard]] float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void UpdatePrevData();

    struct Bounds {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        [[nodiscard]] Vector2 size() const { return max - min; }
        [[nodiscard]] Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    mutable Bounds viewBounds_;
    mutable Bounds contentBounds_;
    Bounds prevViewBounds_;
    Bounds prevContentBounds_;
    Vector2 prevPosition_{0.0f};
    Vector2 velocity_{0.0f};
    Vector2 pointerStartLocalCursor_{0.0f};
    Vector2 contentStartPosition_{0.0f};
    bool dragging_ = false;
    bool scrolling_ = false;
};

}  // namespace engine
