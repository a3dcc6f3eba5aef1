#pragma once
// Pointer input for the UI of one scene. The app feeds mouse and touch events (screen pixels, bottom-left origin,
// one id per finger, -1 for the mouse); tests and headless runs inject the same calls. Each event is handled at
// once: the pointer is raycast against what the UI drew last (canvases from the top, graphics from the front),
// and enter/exit, down, up, click, drag and scroll events go to the widgets under it. A press becomes a drag once
// the pointer moved pixelDragThreshold pixels (or at once if the drag handler asks); a click needs the release
// over the object that took the press, and a drag that starts elsewhere cancels the click.

#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

class EventSystem final : public SceneSystem {
public:
    static constexpr int mousePointerId = -1;
    explicit EventSystem(Scene& scene);

    // The event system of the current scene.
    [[nodiscard]] static EventSystem& Current();

    int pixelDragThreshold = 10;
    // While false, injected events are dropped.
    bool sendEvents = true;

    // Input.
    void PointerDown(int pointerId, const Vector2& screenPosition, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, const Vector2& screenPosition);
    void PointerUp(int pointerId, const Vector2& screenPosition);
    // A finger that vanished (window lost focus): released where it was.
    void PointerCancel(int pointerId);
    // Mouse wheel: delta in notches, positive y = away from the user.
    void Scroll(const Vector2& screenPosition, const Vector2& delta);

    // Queries.
    // Whether that pointer is over a UI raycast target (as of its last event).
    [[nodiscard]] bool IsPointerOverUI(int pointerId) const;
    // Whether any UI raycast target lies under the latest pointer position (raycast now).
    [[nodiscard]] bool IsPointerOverUI() const;
    // Everything under a screen point, top-most first.
    void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const;
    [[nodiscard]] RaycastResult RaycastTop(const Vector2& screenPosition) const;
    [[nodiscard]] const PointerEventData* GetPointer(int pointerId) const;
    // Pointers that are down, in id order.
    [[nodiscard]] std::vector<int> PressedPointerIds() const;
    [[nodiscard]] const Vector2& lastPointerPosition() const { return lastPosition_; }

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };
    PointerState& Pointer(int pointerId, const Vector2& screenPosition);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void ProcessDrag(PointerEventData& data);
    static void SetPress(PointerEventData& data, GameObject* object);

    Scene& scene_;
    std::map<int, PointerState> pointers_;
    Vector2 lastPosition_{0.0f};
};

}  // namespace engine
