/*
 * Opens the GL window, keeps a 9:16 view centred in it and carries input from SDL to the game.
 * Open must succeed before frames are drawn or events polled, as the other steps work on the
 * window it stores. UpdateViewport derives the view rectangle and pixel scale from the window's
 * size, and ToView uses both to turn SDL positions into view positions. PollEvents sends pointers,
 * wheel, pause and quit to the caller's callbacks, while keys go straight to engine::Device.
 */
#include "app/Window.h"

#include "engine/platform/Device.h"
#include "engine/render/GlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace app {

namespace {
SDL_Window* AsWindow(void* w) { return static_cast<SDL_Window*>(w); }

// The developer keys the game reads, from SDL's key codes.
bool ToKey(SDL_Keycode code, engine::Key& key) {
    using engine::Key;
    // Relies on engine::Key listing its letters in a row, as SDL does: SDLK_c is two past SDLK_a
    // and gives Key::A + 2. The digits and F-keys below work the same way.
    if (code >= SDLK_a && code <= SDLK_z) {
        key = static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
        return true;
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        key = static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
        return true;
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        key = static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
        return true;
    }
    switch (code) {
        case SDLK_ESCAPE:
            key = Key::Escape;
            return true;
        case SDLK_SPACE:
            key = Key::Space;
            return true;
        case SDLK_RETURN:
            key = Key::Enter;
            return true;
        case SDLK_TAB:
            key = Key::Tab;
            return true;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            return true;
        case SDLK_LEFT:
            key = Key::Left;
            return true;
        case SDLK_RIGHT:
            key = Key::Right;
            return true;
        case SDLK_UP:
            key = Key::Up;
            return true;
        case SDLK_DOWN:
            key = Key::Down;
            return true;
        default:
            return false;
    }
}
}  // namespace

bool Window::Open(bool visible, std::string& error) {
    visible_ = visible;
    engine::GlContext::Options options;
    options.visible = visible;
    if (visible) {
        // Scale the 9:16 view down to fit the desktop.
        SDL_Rect usable;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
            // The smallest ratio wins, and 1.0 keeps the window from exceeding the reference size.
            // A usable area of 1920 x 1080 gives min(1, 1020/1280, 1920/720) = 0.797, so a window
            // of 573 x 1020. If SDL reports no bounds, the options keep their own default size.
            const float scale =
                std::min({1.0f, (usable.h - 60) / float(referenceHeight), usable.w / float(referenceWidth)});
            options.width = std::max(180, int(referenceWidth * scale));
            options.height = std::max(320, int(referenceHeight * scale));
        }
    }
    gl_ = engine::GlContext::Create(options, &error);
    if (!gl_) return false;
    // Keep the GL driver loaded until the process ends, so its own allocations are attributed at exit.
    SDL_GL_LoadLibrary(nullptr);
    window_ = gl_->nativeWindow();
    // Reads window_, so it has to follow the assignment above.
    UpdateViewport();
    return true;
}

// Defined here because the header only forward-declares GlContext, and the unique_ptr needs the
// full type to destroy it.
Window::Window() = default;
Window::~Window() = default;

void Window::UpdateViewport() {
    int w = referenceWidth, h = referenceHeight;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    int windowW = w, windowH = h;
    SDL_GetWindowSize(AsWindow(window_), &windowW, &windowH);
    // On a high-DPI display the drawable is larger than the window: 1440 pixels over 720 units
    // gives 2. A zero width falls back to 1 rather than dividing by zero.
    pixelScale_ = windowW > 0 ? float(w) / float(windowW) : 1.0f;
    // Letterbox to 9:16.
    if (w * referenceHeight > h * referenceWidth) {
        // Too wide, so bars go left and right: 1920 x 1080 gives a view 607 wide with viewX_ 656.
        viewH_ = h;
        viewW_ = h * referenceWidth / referenceHeight;
    } else {
        // Too tall or exact, so any bars go above and below: 720 x 1600 gives a view 1280 high
        // with viewY_ 160.
        viewW_ = w;
        viewH_ = w * referenceHeight / referenceWidth;
    }
    viewX_ = (w - viewW_) / 2;
    viewY_ = (h - viewH_) / 2;
}

void Window::ToView(float windowX, float windowY, float& x, float& y) const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    x = windowX * pixelScale_ - float(viewX_);
    // SDL counts y downwards and the view counts it upwards, hence the subtraction from the
    // drawable height. Nothing is clamped: a point on the bars comes out negative or beyond the
    // view's size.
    y = float(h) - windowY * pixelScale_ - float(viewY_);
}

void Window::PushMouse(PointerPhase phase, float viewX, float viewY) {
    if (!window_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    const float scale = pixelScale_ > 0 ? pixelScale_ : 1.0f;
    // The inverse of ToView, rounded to whole window units, so a pixel scale of 2 can shift the
    // point by a pixel.
    const int x = int(std::lround((viewX + float(viewX_)) / scale));
    const int y = int(std::lround((float(h) - viewY - float(viewY_)) / scale));
    // Zeroed so that `which` is not SDL_TOUCH_MOUSEID; PollEvents would drop the event otherwise.
    SDL_Event e{};
    if (phase == PointerPhase::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(AsWindow(window_));
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = phase == PointerPhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(AsWindow(window_));
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = phase == PointerPhase::Down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// Maps SDL's finger ids to small pointer ids that stay fixed while a finger is down. With two
// fingers in slots 0 and 1, lifting the first frees slot 0 for the next touch while the second
// keeps 1. Slots are marked free, not erased, since erasing would renumber the later ones.
int Window::FingerId(long long finger, bool release) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] != finger) continue;
        // The slot number is still returned, so the Up event carries the same id as its Down.
        if (release) fingers_[i] = -1;
        return int(i);
    }
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return int(i);
        }
    }
    fingers_.push_back(finger);
    return int(fingers_.size() - 1);
}

void Window::PollEvents(const WindowEvents& events) {
    SDL_Event e;
    // Drains the whole queue, and the callbacks run inside this loop. A callback left empty is
    // skipped.
    while (SDL_PollEvent(&e)) {
        float x = 0, y = 0;
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches also arrive as mouse events; they are taken as fingers below.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT &&
                    events.onRightButton) {
                    ToView(float(e.button.x), float(e.button.y), x, y);
                    events.onRightButton(e.type == SDL_MOUSEBUTTONDOWN, x, y);
                    break;
                }
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !events.onPointer)
                    break;
                ToView(float(e.button.x), float(e.button.y), x, y);
                events.onPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, -1, x, y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !events.onPointer) break;
                ToView(float(e.motion.x), float(e.motion.y), x, y);
                events.onPointer(PointerPhase::Move, -1, x, y);
                break;
            case SDL_MOUSEWHEEL: {
                if (!events.onScroll) break;
                int mx = 0, my = 0;
                // The wheel fields used here hold only the scroll amounts, so the position comes
                // from the current mouse state.
                SDL_GetMouseState(&mx, &my);
                ToView(float(mx), float(my), x, y);
                events.onScroll(x, y, float(e.wheel.x), float(e.wheel.y));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                if (!events.onPointer) break;
                int windowW = 0, windowH = 0;
                SDL_GetWindowSize(AsWindow(window_), &windowW, &windowH);
                // Finger positions are fractions of the window, so they become window units first:
                // 0.5 across a 720-unit window is 360.
                ToView(e.tfinger.x * float(windowW), e.tfinger.y * float(windowH), x, y);
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                events.onPointer(phase, FingerId(static_cast<long long>(e.tfinger.fingerId), phase == PointerPhase::Up),
                                 x, y);
                break;
            }
            default:
                break;
        }
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            engine::Key key;
            // Held-key repeats are dropped. The order of the test matters, as `key` has a value
            // only once ToKey returns true.
            if (!e.key.repeat && ToKey(e.key.keysym.sym, key)) engine::Device::SetKey(key, e.type == SDL_KEYDOWN);
        } else if (e.type == SDL_QUIT) {
            if (events.onQuit) events.onQuit();
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Losing focus and being minimised can both arrive for one action; the flag
                    // covers either state, so onPause(true) is called once until the window comes
                    // back.
                    if (!minimised_ && events.onPause) events.onPause(true);
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (minimised_ && events.onPause) events.onPause(false);
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Done at once, so pointer events later in the same drain use the new view.
                    UpdateViewport();
                    break;
                default:
                    break;
            }
        }
    }
}

void Window::BeginFrame() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    // Covers the whole drawable; GameProcess::Frame then hands the renderer the view's rectangle
    // through FitRenderer.
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Window::ShowError(const std::string& title, const std::string& message) const {
    // Before a window exists the parent is null, which SDL accepts as a message box without a
    // parent.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), AsWindow(window_));
}

// Needs a successful Open, since gl_ is used unchecked; GameProcess::Present tests IsOpen first.
void Window::Present() { gl_->SwapBuffers(); }

void Window::KeepScreenAwake(bool awake) {
    // The frame loop calls this after each windowed frame, so SDL is only called when the wish
    // changes.
    if (awake == screenSaverOff_) return;
    screenSaverOff_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace app
