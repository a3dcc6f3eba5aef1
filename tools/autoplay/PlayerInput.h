#pragma once
// The scripted player's finger: taps on widgets found in the UI tree by their names, and the press, moves and
// release of a joystick drag. Without a window the input goes to the UI's event system as the window hands over
// its mouse events; with one it is queued as real SDL mouse events that the window's event loop then delivers.
// One pointer, as a mouse is: a tap releases the drag first.

#include "engine/math/Math.h"

#include <string_view>

namespace app {
class Window;
}
namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace autoplay {

class PlayerInput {
public:
    PlayerInput(engine::Scene& scene, app::Window* window) : scene_(scene), window_(window) {}

    // The first object named `name` shown (active in the hierarchy) under `root`, depth first; null when none.
    [[nodiscard]] static engine::GameObject* FindShown(const engine::Transform& root, std::string_view name);
    // The centre of a UI widget in screen pixels (bottom-left origin).
    [[nodiscard]] static engine::Vector2 ScreenCentre(const engine::GameObject& widget);

    // A tap (press and release) at the centre of a widget that is shown; false when it is not.
    bool Tap(const engine::GameObject& widget);
    void TapAt(engine::Vector2 screenPoint);

    // A drag: pressed at `screenPoint`, moved, released where it is.
    void Press(engine::Vector2 screenPoint);
    void Move(engine::Vector2 screenPoint);
    void Release();
    [[nodiscard]] bool IsPressed() const { return pressed_; }

private:
    enum class Phase { Down, Move, Up };
    void Send(Phase phase, engine::Vector2 screenPoint);

    engine::Scene& scene_;
    app::Window* window_;
    bool pressed_ = false;
    engine::Vector2 at_{0.0f};
};

}  // namespace autoplay
