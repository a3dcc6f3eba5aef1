#pragma once
// A value between minValue and maxValue shown by a fill rect (stretched from the start edge to the value) and/or a
// handle rect (placed at the value). Pressing or dragging in the fill's or handle's parent sets the value.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    [[nodiscard]] float minValue() const { return minValue_; }
    [[nodiscard]] float maxValue() const { return maxValue_; }
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    [[nodiscard]] virtual float value() const { return value_; }
    // Clamped to [min, max] (and rounded for whole numbers); onValueChanged runs when it changed.
    virtual void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float normalizedValue() const;
    void SetNormalizedValue(float value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

    // Re-apply the value to the fill and handle rects.
    void UpdateVisuals();

protected:
    virtual void Set(float value, bool notify);

private:
    [[nodiscard]] float ClampValue(float value) const;
    [[nodiscard]] int axis() const;
    [[nodiscard]] bool reversed() const;
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Vector2 offset_{0.0f};  // where the handle was grabbed, in its local space
};

}  // namespace engine
