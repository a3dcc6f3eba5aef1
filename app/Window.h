#pragma once
// The desktop window (or a hidden offscreen surface for headless screenshots) with its GL 3.3 context.
// The 720 x 1280 game view is letterboxed to 9:16 inside whatever size the window has.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GlContext;
}

namespace app {

enum class PointerPhase { Down, Move, Up };
// The right mouse button's pointer in the UI's event system (the left one is -1, fingers count from 0).
constexpr int rightButtonPointerId = -2;

struct WindowEvents {
    std::function<void(bool paused)> onPause;  // minimised / focus lost (true), restored (false)
    std::function<void()> onQuit;              // window closed
    // Mouse (id -1) and fingers (ids from 0), in game-view pixels from the view's bottom-left corner.
    std::function<void(PointerPhase phase, int pointerId, float x, float y)> onPointer;
    std::function<void(float x, float y, float deltaX, float deltaY)> onScroll;
    // The right mouse button pressed (true) or released, in game-view pixels.
    std::function<void(bool down, float x, float y)> onRightButton;
};

class Window {
public:
    static constexpr int referenceWidth = 720;
    static constexpr int referenceHeight = 1280;

    // visible: a real window scaled to fit the desktop; otherwise a hidden surface (SDL's offscreen driver when no
    // display is present). Returns false with `error` set when no GL 3.3 context could be made.
    bool Open(bool visible, std::string& error);
    Window();
    ~Window();

    // Hands the pending window events to `events`; closing the window calls onQuit (the window stays open until
    // this object goes).
    void PollEvents(const WindowEvents& events);
    // Queues a real SDL mouse event (left button) at a point of the game view (pixels from its bottom-left corner),
    // as the desktop would send it; the next PollEvents hands it over. For scripted play in a window.
    void PushMouse(PointerPhase phase, float viewX, float viewY);
    void BeginFrame();  // clears the window and the letterbox bars
    void Present();
    // Keeps the screen saver off while `awake` holds; the system's own setting comes back once it no longer does.
    void KeepScreenAwake(bool awake);

    // A modal error message over the window (or on its own when no window could be made).
    void ShowError(const std::string& title, const std::string& message) const;

    [[nodiscard]] bool IsOpen() const { return window_ != nullptr; }
    // The letterboxed game view inside the window's framebuffer, pixels from the bottom left.
    [[nodiscard]] int ViewX() const { return viewX_; }
    [[nodiscard]] int ViewY() const { return viewY_; }
    [[nodiscard]] int ViewWidth() const { return viewW_; }
    [[nodiscard]] int ViewHeight() const { return viewH_; }

private:
    void UpdateViewport();
    // Window pixels (top-left origin) to game-view pixels (bottom-left origin).
    void ToView(float windowX, float windowY, float& x, float& y) const;
    int FingerId(long long finger, bool release);
    std::unique_ptr<engine::GlContext> gl_;
    void* window_ = nullptr;  // SDL_Window of gl_
    bool visible_ = false;
    bool minimised_ = false;
    bool screenSaverOff_ = false;
    int viewX_ = 0, viewY_ = 0, viewW_ = referenceWidth, viewH_ = referenceHeight;
    float pixelScale_ = 1.0f;         // drawable pixels per window unit (high-DPI)
    std::vector<long long> fingers_;  // slot index = pointer id; -1 = free
};

}  // namespace app
