/*
 * Turns points on one canvas into screen pixels and hands them to the scene's EventSystem, which
 * is looked up on each call instead of being kept. Gestures are built from the same press, move
 * and release calls, and scene time moves on only where Frames steps it.
 */
#include "engine/ui/UIInputDriver.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine {

UIInputDriver::UIInputDriver(Scene& scene, const Canvas& canvas, float frameSeconds)
    : scene_(scene), canvas_(canvas), frameSeconds_(frameSeconds) {}

Vector2 UIInputDriver::ToScreen(const Vector2& canvasPoint) const { return canvas_.CanvasToScreenPoint(canvasPoint); }

void UIInputDriver::Press(int pointerId, const Vector2& canvasPoint) {
    scene_.GetSystem<EventSystem>().PointerDown(pointerId, ToScreen(canvasPoint));
}

void UIInputDriver::Move(int pointerId, const Vector2& canvasPoint) {
    scene_.GetSystem<EventSystem>().PointerMove(pointerId, ToScreen(canvasPoint));
}

void UIInputDriver::Release(int pointerId, const Vector2& canvasPoint) {
    scene_.GetSystem<EventSystem>().PointerUp(pointerId, ToScreen(canvasPoint));
}

void UIInputDriver::Tap(const Vector2& canvasPoint, int pointerId) {
    Press(pointerId, canvasPoint);
    Release(pointerId, canvasPoint);
}

void UIInputDriver::Drag(int pointerId, const Vector2& from, const Vector2& to, int steps, bool release) {
    // Zero or negative counts become one, so the division below is defined and the drag still
    // arrives at its end.
    steps = std::max(1, steps);
    Press(pointerId, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With steps = 4 the fractions are 0.25, 0.5, 0.75 and 1, so the last move is already at
        // the release point.
        Move(pointerId, math::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    if (release) Release(pointerId, to);
}

void UIInputDriver::Frames(int count) {
    // A count of zero or less runs nothing.
    for (int i = 0; i < count; ++i) scene_.Frame(frameSeconds_);
}

void UIInputDriver::KeyDown(Key key) { Device::SetKey(key, true); }
void UIInputDriver::KeyUp(Key key) { Device::SetKey(key, false); }

}  // namespace engine
