/*
 * Moves a content rect under a view rect in response to drags, the wheel and leftover velocity.
 * The work rests on two cached boxes in the view's local space: UpdateBounds measures them,
 * CalculateOffset reads them to find how far the content has come away from an edge, and
 * SetContentAnchoredPosition moves the content and measures again. The pointer handlers move the
 * content at once; LateUpdate then springs, glides or clamps it, samples the drag velocity and
 * raises onValueChanged. UpdateBounds must run before CalculateOffset, or the answer comes from
 * old boxes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Critically damped spring towards target (seconds to arrive roughly smoothTime), the classic game formula.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // never overshoot
    if ((target - current > 0.0f) == (output > target)) {
        // Landing exactly on the target also makes the velocity zero, so the spring ends here
        // instead of swinging to the other side.
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* view = viewport.Get()) return *view;
    auto* own = RectTransform::Of(gameObject());
    assert(own && "a scroll view needs a RectTransform");
    return *own;
}

// Bounds measured while layout changes are pending would use old sizes, so callers run this before
// UpdateBounds. Without a UISystem in the scene it does nothing.
void ScrollRect::EnsureLayoutHasRebuilt() const {
    if (auto* ui = gameObject().scene().FindSystem<UISystem>()) ui->RebuildLayouts();
}

// View and content bounds in the view's local space. Content smaller than the view is treated as the view's size,
// grown away from its pivot, so it cannot scroll.
void ScrollRect::UpdateBounds() const {
    const RectTransform& view = viewRect();
    viewBounds_ = {view.rect().min(), view.rect().max()};
    const RectTransform* c = content.Get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    const auto corners = c->GetWorldCorners();
    // The limits start inverted so that the first corner replaces both. Using all the corners
    // gives an enclosing box even when the content is rotated relative to the view.
    Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : corners) {
        const Vector3 local = view.InverseTransformPoint(corner);
        low = glm::min(low, Vector2(local.x, local.y));
        high = glm::max(high, Vector2(local.x, local.y));
    }
    Vector2 size = high - low;
    Vector2 centre = (low + high) * 0.5f;
    auto adjust = [&](Vector2& contentSize, Vector2& contentCentre) {
        const Vector2 excess = viewBounds_.size() - contentSize;
        for (int axis = 0; axis < 2; ++axis) {
            if (excess[axis] > 0) {
                // Moves the centre so that the pivot side stays put. With a view of -150..150 and
                // content of -50..150 with its pivot at the top (1), the excess is 100, the centre
                // goes from 50 to 0 and the box becomes -150..150.
                contentCentre[axis] -= excess[axis] * (c->pivot()[axis] - 0.5f);
                contentSize[axis] = viewBounds_.size()[axis];
            }
        }
    };
    adjust(size, centre);
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that would bring the content back to the view's edge after a move by delta, or
// zero while it still covers the view. For a view of 0..100, content at 10..210 gives -10 and
// content at -150..50 gives +50. The 0.001 tolerance keeps rounding noise from counting as a gap.
// An axis that is switched off reports zero.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 low = contentBounds_.min, high = contentBounds_.max;
    if (horizontal) {
        low.x += delta.x;
        high.x += delta.x;
        const float maxOffset = viewBounds_.max.x - high.x;
        const float minOffset = viewBounds_.min.x - low.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        low.y += delta.y;
        high.y += delta.y;
        const float maxOffset = viewBounds_.max.y - high.y;
        const float minOffset = viewBounds_.min.y - low.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Turns the distance pulled past an edge into the distance shown, which grows ever more slowly and
// stays below viewSize. Pulling 100 past the edge of a 100 wide view shows (1 - 1 / 1.55) * 100,
// about 35.5. The sign follows overStretching.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           math::Sign(overStretching);
}

// An axis that is switched off keeps its current coordinate, whatever the caller asks for. The
// bounds are measured again after a real move so that later reads in the same frame match the new
// position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition().x;
    if (!vertical) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// drags

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Pressing on gliding content stops it, even if no drag follows.
    velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    pointerStartLocalCursor_ = Vector2(0.0f);
    (void)RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocalCursor_);
    // OnDrag works from this start position and the start cursor, not from the previous step, so
    // rounding and edge corrections do not add up over a long drag.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
    onDragStart.Invoke(eventData);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), localCursor)) {
        return;
    }
    UpdateBounds();
    const Vector2 pointerDelta = localCursor - pointerStartLocalCursor_;
    Vector2 position = contentStartPosition_ + pointerDelta;
    // past an edge the content follows the finger less and less
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content exactly on the edge it would have passed. Clamped movement stops there.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The offset points back into the view, so subtracting the damped distance lets the
        // content hang out past the edge again, by less than the pointer moved.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
    onDragStep.Invoke(eventData);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Velocity is left alone here: LateUpdate has been sampling it during the drag, and it now
    // drives the glide.
    dragging_ = false;
    onDragEnd.Invoke(eventData);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Wheel up shows what is above: the content moves down.
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1.0f;
    if (vertical && !horizontal) {
        // A view that scrolls on one axis takes the stronger wheel axis, so a sideways wheel also
        // works on a vertical list: (3, 1) becomes (3, -1) after the flip and then moves y by 3.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may be wheeled past the edge; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// per frame: inertia, elasticity, value events

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Unscaled time keeps the motion independent of the game's time scale.
    const float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2(0.0f));
    // A drag owns the position, so spring and glide wait until it ends. The deltaTime check also
    // protects the velocity division further down.
    if (deltaTime > 0 && !dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // A wheel step this frame makes the spring three times slower, so it fights the
                // wheel less.
                const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
                position[axis] = SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis],
                                            speed, smoothTime, deltaTime);
                // Speeds under one unit per second count as rest; otherwise the decay would go on
                // with no visible movement.
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to deltaTime makes the decay independent of frame rate: at
                // 0.135, a speed of 1000 is about 367 after half a second, however many frames
                // that took.
                velocity_[axis] *= std::pow(decelerationRate, deltaTime);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * deltaTime;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The bounds still describe the content before this frame's glide, so the planned move
            // is passed as the delta.
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && deltaTime > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / deltaTime;
        // Blends towards the latest speed instead of copying it, so one uneven frame does not
        // decide the glide after release. At 0.02 s per frame, each frame moves the velocity a
        // fifth of the way.
        velocity_ = math::Lerp(velocity_, newVelocity, deltaTime * 10.0f);
    }
    if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // Listeners run before the snapshot is taken, so a move they make through
        // SetNormalizedPosition is included in it and does not raise another event next frame.
        onValueChanged.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2(0.0f);
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
}

void ScrollRect::OnEnable() {
    // Taking the snapshot here means that enabling alone does not count as a change; LateUpdate
    // reports only what differs from this point on.
    UpdateBounds();
    UpdatePrevData();
}

void ScrollRect::OnDisable() {
    // A disabled view may not receive the end of its drag, so the drag state is dropped here and
    // nothing resumes on enable.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2(0.0f);
}

// normalized position

float ScrollRect::NormalizedOnAxis(int axis) const {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis];
    const float viewSize = viewBounds_.size()[axis];
    // With nothing to scroll the division below would be by zero or nearly so, so the result is
    // just one end or the other.
    if (contentSize <= viewSize || math::Approximately(contentSize, viewSize)) {
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    }
    // The hidden length left of or below the view, over all the hidden length: view 0..100 and
    // content -50..250 give 50 / 200 = 0.25. The result is not clamped, so content pulled past an
    // edge reads below 0 or above 1.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low edge 50 before
    // the view's. The anchored position then shifts by the difference from the current low edge.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    const float target = c->anchoredPosition()[axis] + contentMin - contentBounds_.min[axis];
    Vector2 position = c->anchoredPosition();
    // Tiny differences are ignored, so writing back a value just read neither nudges the content
    // nor stops its glide.
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        c->SetAnchoredPosition(position);
        // Without this, leftover inertia would carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedOnAxis(value.x, 0);
    SetNormalizedOnAxis(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

}  // namespace engine
