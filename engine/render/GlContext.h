#pragma once
// A window with a GL 3.3 core context, for the game's window and for offscreen rendering without a display.
// Offscreen: a hidden window; where no display exists the offscreen video driver is used (EGL, Mesa's software
// rasteriser on machines without a GPU), so tests and headless screenshots render real frames.
// One context per process at a time; main thread only.

#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace engine {

class GlContext {
public:
    struct Options {
        bool visible = false;  // false: hidden window (offscreen rendering only)
        int width = 720;
        int height = 1280;
        std::string title = "stillshot";
        bool resizable = true;
        bool vsync = true;
        int samples = 4;  // multisampling of the window's framebuffer (visible windows)
    };

    // Null, with the reason in `error`, when no GL 3.3 core context can be made here.
    [[nodiscard]] static std::unique_ptr<GlContext> Create(const Options& options, std::string* error = nullptr);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void MakeCurrent();
    void SwapBuffers();
    // Pixels of the window's framebuffer.
    [[nodiscard]] Vector2Int DrawableSize() const;
    // The video driver in use ("x11", "wayland", "offscreen"), and the GL renderer string.
    [[nodiscard]] const std::string& videoDriver() const { return driver_; }
    [[nodiscard]] const std::string& glRenderer() const { return renderer_; }
    // The window library's window handle (SDL_Window*), for the executable's event loop.
    [[nodiscard]] void* nativeWindow() const { return window_; }

private:
    GlContext() = default;
    void* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
    std::string renderer_;
};

// Tests: a hidden offscreen context shared by the whole process, made on first use; null (with the reason) when
// this machine cannot make one.
[[nodiscard]] GlContext* SharedOffscreenContext(std::string* error = nullptr);

}  // namespace engine
