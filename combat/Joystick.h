#pragma once
// The floating on-screen joystick of the in-run screen. The finger that presses its area brings the pad under it;
// once the drag passes 5 % of the pad's radius, the knob follows the finger (kept on the rim beyond it), the arc
// points the way and every move sends a unit direction. Only that finger moves it and only its release resets it;
// other fingers change nothing. A reset (also when the HUD hides the joystick) sends the release event, which stops
// the hero.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class RectTransform;
}

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IInitializePotentialDragHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Event<> onJoystickPressed;
    engine::Event<> onJoystickRelease;
    engine::Event<engine::Vector2> onJoystickDrag;  // a unit direction

    bool pointerDown = false;
    int touchID = noTouch;
    bool isDragging = false;
    engine::Vector2 firstTouchPoint{0.0f};             // where the touch began, in the area's local coordinates
    engine::Ref<engine::RectTransform> rectTransform;  // the joystick area, found when it starts

    // Set on the screen: the pad, the knob inside it, the direction arc on it, the pad's rest position.
    engine::Ref<engine::RectTransform> joystick;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::RectTransform> arc;
    engine::Ref<engine::RectTransform> pinPosition;

    static constexpr int noTouch = -1;
    static constexpr float dragStart = 0.05f;  // share of the radius a drag must pass before it moves the hero

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Back to rest: fires the release event, forgets the touch, knob and arc back, the pad at its rest position.
    void ResetJoystick();
    // A screen point in the joystick area's local coordinates; false when it cannot be converted.
    bool ScreenPointToLocalPointInRectangle(engine::Vector2 position, const engine::Component* camera,
                                            engine::Vector2& localPoint) const;

protected:
    void Start() override;
};
