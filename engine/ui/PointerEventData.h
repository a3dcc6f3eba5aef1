#pragma once
// Pointer input as the widgets see it, and the interfaces through which they receive it. A component receives an
// event by deriving from the matching handler interface; the event system sends each event to the first object,
// going up from the one under the pointer, that has an enabled component handling it, and there to every such
// component.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;

enum class PointerButton { Left, Right, Middle };

// Event kinds (the numbers are the ones event trigger entries use in templates).
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14
};

// One hit of a pointer raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Vector2 screenPosition{0.0f};
    int depth = 0;         // draw order within the canvas
    int sortingOrder = 0;  // of the canvas
    [[nodiscard]] bool IsValid() const { return gameObject.IsAlive(); }
};

// The state of one pointer (a finger or the mouse) while it is down, moves and is released. Positions are
// screen pixels (bottom-left origin, y up).
class PointerEventData {
public:
    int pointerId = -1;  // -1 = left mouse button, 0.. = touch fingers
    PointerButton button = PointerButton::Left;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // movement since the previous event of this pointer
    Vector2 pressPosition{0.0f};
    Vector2 scrollDelta{0.0f};
    int clickCount = 0;
    float clickTime = 0.0f;  // real time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag to drag at once

    Ref<GameObject> pointerEnter;     // object the pointer is over (the hit object)
    Ref<GameObject> pointerPress;     // object that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;  // hit object at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // pointerEnter and its parents that got an enter event

    [[nodiscard]] bool IsPointerMoving() const { return delta != Vector2(0.0f); }
    [[nodiscard]] bool IsScrolling() const { return scrollDelta != Vector2(0.0f); }
    void Use() { used_ = true; }
    [[nodiscard]] bool used() const { return used_; }
    void Reset() { used_ = false; }

    // Canvas space: reference units of the canvas under the press (while pressed) or under the pointer.
    [[nodiscard]] Canvas* canvas() const;
    [[nodiscard]] Vector2 CanvasPosition() const;
    [[nodiscard]] Vector2 CanvasPressPosition() const;
    [[nodiscard]] Vector2 CanvasDelta() const;
    // The camera of the hit canvases (null for overlays).
    [[nodiscard]] const Component* enterEventCamera() const;
    [[nodiscard]] const Component* pressEventCamera() const;

private:
    bool used_ = false;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
    // A component may decline an event kind it implements (event triggers take only the kinds they have entries
    // for, so they do not steal drags from the scroll view they sit in).
    [[nodiscard]] virtual bool WantsEvent(EventTriggerType) const { return true; }
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
