/*
 * Turns raw pointer input into UI events. A down, move, up or scroll goes through Pointer, which
 * refreshes the stored state of that pointer id and raycasts at the new position; the object on
 * top then decides who gets enter, exit, press, drag, drop and click events through ExecuteEvents.
 * The entry in pointers_ carries a press from its down to its up, so moves and ups of a finger
 * count only after its down. The mouse's entry stays between presses for hovering, while a
 * finger's is erased when it lifts.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
constexpr float doubleClickSeconds = 0.3f;
}

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

EventSystem& EventSystem::Current() {
    Scene* scene = Scene::Current();
    assert(scene && "no current scene");
    return scene->GetSystem<EventSystem>();
}

// raycasts

void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    const UISystem* ui = scene_.FindSystem<UISystem>();
    if (!ui) return;
    const auto& drawn = ui->drawnCanvases();
    // Both loops run backwards through the drawing order, so the results come out topmost first;
    // RaycastTop relies on this when it takes the front one.
    for (auto slot = drawn.rbegin(); slot != drawn.rend(); ++slot) {
        const Canvas* canvas = slot->canvas.Get();
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->receivesPointerInput) continue;
        const Component* camera =
            canvas->renderMode == RenderMode::ScreenSpaceCamera ? canvas->worldCamera.Get() : nullptr;
        for (auto it = slot->graphics.rbegin(); it != slot->graphics.rend(); ++it) {
            const Graphic* graphic = it->Get();
            if (!graphic || !graphic->raycastTarget || graphic->depth() < 0 || graphic->IsCulled()) continue;
            if (!graphic->isActiveAndEnabled()) continue;
            const RectTransform& rect = graphic->rectTransform();
            // Graphics turned away from the viewer take no input.
            if (rect.TransformDirection({0, 0, 1}).z < 0) continue;
            if (!RectTransformUtility::RectangleContainsScreenPoint(rect, screenPosition, camera)) continue;
            if (!graphic->Raycast(screenPosition, camera)) continue;
            RaycastResult hit;
            hit.gameObject = Ref<GameObject>(&graphic->gameObject());
            hit.graphic = Ref<Graphic>(const_cast<Graphic*>(graphic));
            hit.canvas = Ref<Canvas>(graphic->canvas());
            hit.screenPosition = screenPosition;
            hit.depth = graphic->depth();
            hit.sortingOrder = canvas->sortingOrder();
            results.push_back(hit);
        }
    }
}

RaycastResult EventSystem::RaycastTop(const Vector2& screenPosition) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPosition, results);
    return results.empty() ? RaycastResult() : results.front();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // Reads what the pointer last entered, without a new raycast, so the answer is as fresh as
    // that pointer's last event. A lifted finger has no entry and gives false.
    const PointerEventData* data = GetPointer(pointerId);
    return data && data->pointerEnter.IsAlive();
}

bool EventSystem::IsPointerOverUI() const {
    Vector2 position = lastPosition_;
    const std::vector<int> pressed = PressedPointerIds();
    // A pressed pointer goes before the last position reported by any pointer. The id was just
    // collected from the same map, so at() finds it.
    if (!pressed.empty()) position = pointers_.at(pressed.front()).data.position;
    return RaycastTop(position).IsValid();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<int> EventSystem::PressedPointerIds() const {
    std::vector<int> ids;
    for (const auto& [id, state] : pointers_) {
        if (state.pressed) ids.push_back(id);
    }
    return ids;
}

// processing

EventSystem::PointerState& EventSystem::Pointer(int pointerId, const Vector2& screenPosition) {
    auto [it, created] = pointers_.try_emplace(pointerId);
    PointerState& state = it->second;
    // A new pointer starts at the given position, so its first delta is zero and not a jump from
    // the origin.
    if (created) {
        state.data.pointerId = pointerId;
        state.data.position = screenPosition;
    }
    state.data.Reset();
    // Must come before the position is overwritten: from (100, 200) to (110, 195) the delta is
    // (10, -5).
    state.data.delta = screenPosition - state.data.position;
    state.data.position = screenPosition;
    state.data.scrollDelta = Vector2(0.0f);
    state.data.pointerCurrentRaycast = RaycastTop(screenPosition);
    lastPosition_ = screenPosition;
    return state;
}

// Keeps the replaced object in lastPress. A release passes null, so afterwards lastPress names the
// object just pressed, which the next PointerDown compares for repeated clicks. The early return
// matters when a drag has already cleared the press: a second null would otherwise wipe lastPress.
void EventSystem::SetPress(PointerEventData& data, GameObject* object) {
    if (data.pointerPress.Get() == object) return;
    data.lastPress = data.pointerPress;
    data.pointerPress = Ref<GameObject>(object);
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPosition, PointerButton button) {
    if (!sendEvents) return;
    PointerState& state = Pointer(pointerId, screenPosition);
    if (state.pressed) return;  // a second down without an up: keep the first press
    PointerEventData& data = state.data;
    data.button = button;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    HandleEnterExit(data, over);

    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.dragging = false;
    // Set before the potential-drag event below, whose handler can clear it to let the drag begin
    // at the first movement.
    data.useDragThreshold = true;
    data.pressPosition = screenPosition;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    state.pressed = true;

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, data);
    // When nothing takes the down event, a click handler is still recorded as pressed, so an
    // object that only handles clicks can be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::realtimeSinceStartup();
    if (pressed && pressed == data.lastPress.Get()) {
        // Mouse downs on the same object less than 0.3 seconds after the one before count up: at
        // 10.0, 10.2 and 10.6 seconds the counts are 1, 2 and 1.
        data.clickCount = now - data.clickTime < doubleClickSeconds ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    SetPress(data, pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    // Looked up apart from the press, so a button inside a draggable list can be pressed while the
    // list is the one to drag; ProcessDrag settles between them.
    data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (data.pointerDrag) ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag.Get(), data);
}

// For a finger, count() is asked before operator[], which alone would create an entry for an
// unknown id.
void EventSystem::PointerMove(int pointerId, const Vector2& screenPosition) {
    if (!sendEvents) return;
    // A finger that is not down does not exist; the mouse hovers.
    if (pointerId != mousePointerId && (!pointers_.count(pointerId) || !pointers_[pointerId].pressed)) return;
    PointerState& state = Pointer(pointerId, screenPosition);
    HandleEnterExit(state.data, state.data.pointerCurrentRaycast.gameObject.Get());
    if (state.pressed) ProcessDrag(state.data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    if (!data.dragging) {
        const Vector2 moved = data.pressPosition - data.position;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squared lengths, which saves a root. With a threshold of 10, a distance of (6,
        // 8) gives 100 and starts the drag, while (6, 7) gives 85 and does not.
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // A drag that another object takes cancels the press: up without a click.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // The up event has to go out before SetPress clears its target.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
        data.eligibleForClick = false;
        SetPress(data, nullptr);
        data.rawPointerPress.Reset();
    }
    // Asked again, because the handlers called above may have destroyed the dragged object.
    if (data.pointerDrag) ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data);
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPosition) {
    if (!sendEvents) return;
    auto found = pointers_.find(pointerId);
    if (found == pointers_.end() || !found->second.pressed) return;
    PointerState& state = Pointer(pointerId, screenPosition);
    PointerEventData& data = state.data;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(), data);
    // Compares handlers and not the raw hits, so a press on a button's label and a release on its
    // background is still a click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress.Get(), data);
    } else if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data);
    }
    data.eligibleForClick = false;
    SetPress(data, nullptr);
    data.rawPointerPress.Reset();
    // Comes after the drop and before the drag fields are cleared, so both handlers can read
    // pointerDrag; pointerPress is already empty here.
    if (data.pointerDrag && data.dragging) ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data);
    data.dragging = false;
    data.pointerDrag.Reset();
    state.pressed = false;

    if (pointerId == mousePointerId) {
        // The mouse is still there after the release, so it keeps hovering over the object below
        // it.
        HandleEnterExit(data, over);
    } else {
        // A lifted finger leaves everything and is forgotten.
        HandleEnterExit(data, nullptr);
        // Destroys the state that `data` and `state` refer to, so neither may be used after this.
        pointers_.erase(pointerId);
    }
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Ends the press as an up at the last known position, so press and drag get their closing
    // events and the state is cleared.
    PointerUp(pointerId, it->second.data.position);
}

void EventSystem::Scroll(const Vector2& screenPosition, const Vector2& delta) {
    if (!sendEvents) return;
    PointerState& state = Pointer(mousePointerId, screenPosition);
    state.data.delta = Vector2(0.0f);
    // Has to follow Pointer, which sets scrollDelta to zero at each refresh.
    state.data.scrollDelta = delta;
    HandleEnterExit(state.data, state.data.pointerCurrentRaycast.gameObject.Get());
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(state.data.pointerCurrentRaycast.gameObject.Get(), state.data);
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    // leaving everything
    if (!newEnter || !data.pointerEnter) {
        // Loops over a copy, because a handler may change data.hovered meanwhile.
        const std::vector<Ref<GameObject>> hovered = data.hovered;
        for (const auto& object : hovered) ExecuteEvents::Execute<IPointerExitHandler>(object.Get(), data);
        data.hovered.clear();
        if (!newEnter) {
            data.pointerEnter.Reset();
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter) return;

    // exit up to the common parent, then enter down from it
    const GameObject* common = nullptr;
    // Finds the nearest ancestor shared by the old and new object. Moving between two children of
    // one panel exits the first and enters the second, and the panel gets neither event. With no
    // shared ancestor both walks run up to their root.
    if (GameObject* old = data.pointerEnter.Get()) {
        for (const Transform* a = &old->transform(); a && !common; a = a->parent()) {
            if (newEnter->transform().IsChildOf(*a)) common = &a->gameObject();
        }
        for (Transform* t = &old->transform(); t && &t->gameObject() != common; t = t->parent()) {
            ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), data);
            std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.Get() == &t->gameObject(); });
        }
    }
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (Transform* t = &newEnter->transform(); t && &t->gameObject() != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(&t->gameObject(), data);
        // Remembers the entered objects, so that leaving everything can send each its exit without
        // walking the tree again.
        data.hovered.emplace_back(&t->gameObject());
    }
}

// ExecuteEvents and PointerEventData

bool ExecuteEvents::ShouldSend(const Component& component) {
    if (!component.IsAlive()) return false;
    // A Behaviour has its own enabled switch; for other components the active state of the object
    // decides.
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour ? behaviour->isActiveAndEnabled() : component.gameObject().activeInHierarchy();
}

Canvas* PointerEventData::canvas() const {
    // While pressed or dragging, the canvas of the press wins, so a drag that crosses another
    // canvas keeps its units.
    if (pointerPress || dragging) {
        if (Canvas* pressCanvas = pointerPressRaycast.canvas.Get()) return pressCanvas;
    }
    return pointerCurrentRaycast.canvas.Get();
}

Vector2 PointerEventData::CanvasPosition() const {
    const Canvas* c = canvas();
    return c ? c->ScreenToCanvasPoint(position) : position;
}

Vector2 PointerEventData::CanvasPressPosition() const {
    const Canvas* c = canvas();
    return c ? c->ScreenToCanvasPoint(pressPosition) : pressPosition;
}

Vector2 PointerEventData::CanvasDelta() const {
    const Canvas* c = canvas();
    // A difference needs no corner offset, only the scale: 30 pixels at scale 1.5 are 20 canvas
    // units.
    return c ? delta / c->scaleFactor() : delta;
}

const Component* PointerEventData::enterEventCamera() const {
    const Canvas* c = pointerCurrentRaycast.canvas.Get();
    // An overlay canvas gives null, the same rule RaycastAll uses for its hit tests.
    return c && c->renderMode == RenderMode::ScreenSpaceCamera ? c->worldCamera.Get() : nullptr;
}

const Component* PointerEventData::pressEventCamera() const {
    const Canvas* c = pointerPressRaycast.canvas.Get();
    return c && c->renderMode == RenderMode::ScreenSpaceCamera ? c->worldCamera.Get() : nullptr;
}

}  // namespace engine
