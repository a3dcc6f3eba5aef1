#pragma once
// Input for tests and headless runs, at canvas coordinates (reference units from the canvas's bottom-left corner):
// presses, moves and releases go through the scene's event system as the window's mouse and touch events do, and
// drags spread over frames so scroll views see real velocities. Keys go to the device's keyboard state.

#include "engine/math/Math.h"
#include "engine/platform/Device.h"

namespace engine {

class Canvas;
class Scene;

class UIInputDriver {
public:
    // `frameSeconds` is the frame time of the frames a drag runs.
    UIInputDriver(Scene& scene, const Canvas& canvas, float frameSeconds = 1.0f / 60.0f);

    [[nodiscard]] Vector2 ToScreen(const Vector2& canvasPoint) const;

    void Press(int pointerId, const Vector2& canvasPoint);
    void Move(int pointerId, const Vector2& canvasPoint);
    void Release(int pointerId, const Vector2& canvasPoint);
    // Press and release at one point (no frame between).
    void Tap(const Vector2& canvasPoint, int pointerId = 0);
    // Press at `from`, then `steps` equal moves to `to`, each followed by one frame; then release at `to` unless
    // `release` is false.
    void Drag(int pointerId, const Vector2& from, const Vector2& to, int steps, bool release = true);
    // Run frames of the scene.
    void Frames(int count);

    // Keys: down now (KeyWentDown until the frame loop clears presses) and up again.
    static void KeyDown(Key key);
    static void KeyUp(Key key);

private:
    Scene& scene_;
    const Canvas& canvas_;
    float frameSeconds_;
};

}  // namespace engine
