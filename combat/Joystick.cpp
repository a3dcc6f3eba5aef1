/*
 * Turns the pointer events of one finger into unit directions for its listeners. A press stores
 * the finger's id and its start point in local coordinates, drags are measured against that point,
 * and a release puts everything back. pointerDown and touchID link the handlers: they decide which
 * later events count.
 */
#include "combat/Joystick.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

void Joystick::Start() {
    rectTransform = engine::RectTransform::Of(*this);
    // Fires the release event once at start-up too, before any press.
    ResetJoystick();
}

bool Joystick::ScreenPointToLocalPointInRectangle(engine::Vector2 position, const engine::Component* camera,
                                                  engine::Vector2& localPoint) const {
    const engine::RectTransform* area = rectTransform.Get();
    // The cached area is filled by Start, so an earlier call looks it up here.
    if (!area) area = engine::RectTransform::Of(*this);
    if (!area) return false;
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, position, camera, localPoint);
}

void Joystick::OnPointerDown(engine::PointerEventData& eventData) {
    if (pointerDown) return;  // a second finger while one holds the joystick
    engine::Vector2 local;
    // Converted before any state changes, so a failed press leaves the joystick free for the next
    // finger.
    if (!ScreenPointToLocalPointInRectangle(eventData.position, eventData.pressEventCamera(), local)) return;
    pointerDown = true;
    touchID = eventData.pointerId;
    firstTouchPoint = local;
    if (engine::RectTransform* pad = joystick.Get()) pad->SetLocalPosition(engine::Vector3(local, 0.0f));
    onJoystickPressed.Invoke();
}

void Joystick::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // The joystick measures its own start distance.
    eventData.useDragThreshold = false;
}

void Joystick::OnDrag(engine::PointerEventData& eventData) {
    if (!pointerDown || eventData.pointerId != touchID) return;
    engine::Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(eventData.position, eventData.pressEventCamera(), local)) return;

    const engine::Vector2 delta = local - firstTouchPoint;
    const float length = glm::length(delta);
    const float padWidth = joystick ? joystick->rect().width : 0.0f;
    const float arcWidth = arc ? arc->rect().width : 0.0f;
    // The knob's travel stops half an arc width short of the pad's edge. A pad 200 wide with an
    // arc 40 wide gives 80: a drag of 20 is then a push of 0.25, and one of 100 is clamped to 1.
    const float radius = padWidth / 2 - arcWidth / 2;
    // A pad with no room for the knob still steers: any movement counts as a full push.
    const float push = radius > 0 ? engine::math::Clamp01(length / radius) : (length > 0 ? 1.0f : 0.0f);
    // The event that passes the threshold only sets the flag; directions go out from the next one.
    // The flag holds until the reset, so sliding back under the threshold still steers.
    if (!isDragging) {
        if (push > dragStart) isDragging = true;
        return;
    }
    if (length <= 0) return;  // back on the start point: no direction to send
    const engine::Vector2 dir = delta / length;
    const float angle = std::atan2(dir.y, dir.x) * engine::math::rad2Deg;
    if (engine::RectTransform* movable = knob.Get()) {
        movable->SetAnchoredPosition(dir * push * std::max(radius, 0.0f));
    }
    // atan2 counts from the right, while the unrotated arc stands for up: a drag straight up gives
    // 90 - 90 = 0, one to the right gives -90.
    if (engine::RectTransform* pointer = arc.Get()) pointer->SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
    onJoystickDrag.Invoke(dir);
}

void Joystick::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.pointerId != touchID) return;  // another finger lifted
    ResetJoystick();
}

void Joystick::ResetJoystick() {
    // Listeners run before the fields are cleared, so they still see the old touch state.
    onJoystickRelease.Invoke();
    pointerDown = false;
    touchID = noTouch;
    isDragging = false;
    if (engine::RectTransform* pointer = arc.Get()) pointer->SetLocalRotation(engine::math::Identity());
    if (engine::RectTransform* movable = knob.Get()) movable->SetAnchoredPosition(engine::Vector2(0.0f));
    firstTouchPoint = engine::Vector2(0.0f);
    engine::RectTransform* pad = joystick.Get();
    const engine::RectTransform* rest = pinPosition.Get();
    if (pad && rest) pad->SetAnchoredPosition(rest->anchoredPosition());
}
