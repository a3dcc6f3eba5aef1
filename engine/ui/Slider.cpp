/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input goes through UpdateDrag, which turns a screen point into a fraction of the parent's
 * length, then through SetNormalizedValue and SetValue to Set. Set is where a new value is stored,
 * drawn and announced, in that order.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

// True when the value grows against the axis, that is leftwards or downwards.
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

float Slider::ClampValue(float value) const {
    // Sorting the limits lets minValue be above maxValue. NaN becomes the lower limit, since it
    // would otherwise compare unequal to every stored value and be announced each time.
    const float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    float v = std::isnan(value) ? low : math::Clamp(value, low, high);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // Set redraws only when the value itself changes, but a new range moves the handle even if it
    // does not: 5 in 0..10 sits at 0.5, and in 0..20 at 0.25. Hence the separate redraw.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float input, bool notify) {
    const float next = ClampValue(input);
    // Stopping on an equal value also ends the loop when a listener sets the same value again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would otherwise divide by zero.
    if (maxValue_ == minValue_) return 0.0f;
    return math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(math::LerpUnclamped(minValue_, maxValue_, math::Clamp01(value)));
}

void Slider::UpdateVisuals() {
    const int i = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 low = fill->anchorMin(), high = fill->anchorMax();
        // Only the anchors on the slider's axis change. At 0.25 a normal fill spans 0..0.25 and a
        // reversed one 0.75..1, with the handle at 0.25 or 0.75.
        low[i] = reversed() ? 1.0f - n : 0.0f;
        high[i] = reversed() ? 1.0f : n;
        fill->SetAnchors(low, high);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 low = handle->anchorMin(), high = handle->anchorMax();
        low[i] = high[i] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(low, high);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = nullptr;
    // The handle's parent is preferred as the track; the fill's parent serves when there is no
    // handle.
    if (RectTransform* handle = handleRect.Get()) area = handle->parentRect();
    if (!area) {
        if (RectTransform* fill = fillRect.Get()) area = fill->parentRect();
    }
    const int i = axis();
    if (!area || area->size()[i] <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    // Measures from the track's low corner instead of its local origin. On a track 200 long, a
    // point at 60 with a grab offset of 10 gives 50 / 200 = 0.25, or 0.75 when reversed.
    local -= area->rect().min();
    const float t = math::Clamp01((local - offset_)[i] / area->size()[i]);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    offset_ = Vector2(0.0f);
    // Grabbing the handle keeps the grab point under the finger; elsewhere the value jumps to the finger.
    if (RectTransform* handle = handleRect.Get();
        handle &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, eventData.pressEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                     eventData.pressEventCamera(), local)) {
            offset_ = local - handle->rect().center();
        }
        // A press on the handle leaves the value alone until a drag; offset_ then keeps the handle
        // from jumping to centre on the pointer.
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// Without the threshold the handle follows from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Assigned directly instead of through Set, so enabling corrects the value without raising
    // onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace engine
