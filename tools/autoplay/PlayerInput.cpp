/*
 * Turns taps and drags into Down, Move and Up events of one pointer. Press, Move and Release keep
 * pressed_ and at_ in step with what was sent, and every event leaves through Send, which chooses
 * its route anew each time.
 */
#include "tools/autoplay/PlayerInput.h"

#include "app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace autoplay {

// A hidden object cuts off its whole subtree, and a child is tested before its own children. The
// root itself is never the result.
engine::GameObject* PlayerInput::FindShown(const engine::Transform& root, std::string_view name) {
    if (!root.gameObject().activeInHierarchy()) return nullptr;
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::Transform* child = root.GetChild(i);
        if (!child || !child->gameObject().activeInHierarchy()) continue;
        if (child->gameObject().name == name) return &child->gameObject();
        if (engine::GameObject* found = FindShown(*child, name)) return found;
    }
    return nullptr;
}

engine::Vector2 PlayerInput::ScreenCentre(const engine::GameObject& widget) {
    const engine::RectTransform* rect = engine::RectTransform::Of(widget);
    if (!rect) return engine::Vector2(widget.transform().position());
    // world coordinates under a root canvas are screen pixels
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are opposite: (100, 40) and (300, 80) give (200, 60).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool PlayerInput::Tap(const engine::GameObject& widget) {
    if (!widget.activeInHierarchy()) return false;
    TapAt(ScreenCentre(widget));
    return true;
}

void PlayerInput::TapAt(engine::Vector2 screenPoint) {
    // Ends a held drag first, so the pointer never goes down twice without an up.
    if (pressed_) Release();
    Send(Phase::Down, screenPoint);
    Send(Phase::Up, screenPoint);
}

void PlayerInput::Press(engine::Vector2 screenPoint) {
    if (pressed_) Release();
    Send(Phase::Down, screenPoint);
    pressed_ = true;
    at_ = screenPoint;
}

void PlayerInput::Move(engine::Vector2 screenPoint) {
    // A move without a press is dropped, as is a release.
    if (!pressed_) return;
    Send(Phase::Move, screenPoint);
    at_ = screenPoint;
}

void PlayerInput::Release() {
    if (!pressed_) return;
    Send(Phase::Up, at_);
    pressed_ = false;
}

void PlayerInput::Send(Phase phase, engine::Vector2 screenPoint) {
    // Once the window is closed, events go straight to the scene.
    if (window_ && window_->IsOpen()) {
        const app::PointerPhase real = phase == Phase::Down   ? app::PointerPhase::Down
                                       : phase == Phase::Move ? app::PointerPhase::Move
                                                              : app::PointerPhase::Up;
        window_->PushMouse(real, screenPoint.x, screenPoint.y);
        return;
    }
    auto& events = scene_.GetSystem<engine::EventSystem>();
    constexpr int mouse = engine::EventSystem::mousePointerId;
    if (phase == Phase::Down) {
        events.PointerDown(mouse, screenPoint);
    } else if (phase == Phase::Move) {
        events.PointerMove(mouse, screenPoint);
    } else {
        events.PointerUp(mouse, screenPoint);
    }
}

}  // namespace autoplay
