/*
 * Opens an SDL window, visible or hidden, with a GL 3.3 core context and hands both out as one
 * owning object. Create first gets a video driver running, then tries window and context with and
 * without multisampling, and checks the version it got before it builds the object. The new
 * context is current when Create returns. SharedOffscreenContext keeps one such object for the
 * process and makes it current on each call.
 */
#include "engine/render/GlContext.h"

#include "engine/core/Debug.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {

namespace {

bool InitVideo(std::string& reason) {
    // A video subsystem that already runs is used with whatever driver it has.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    reason = SDL_GetError();
    return false;
}

// SDL applies these attributes to windows and contexts created afterwards, so they are set before
// each attempt. A sample count of 1 means no multisampling, 4 asks for one buffer with 4 samples.
void RequestCoreProfile(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Create(const Options& options, std::string* error) {
    std::string reason;
    auto fail = [&](const std::string& why) -> std::unique_ptr<GlContext> {
        if (error) *error = why;
        return nullptr;
    };

    // Without a display, ask for the offscreen driver unless the caller chose one.
    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // SDL picks the driver when the subsystem starts, so the hint has to be set before InitVideo.
    if (!options.visible && !hasDisplay && !std::getenv("SDL_VIDEODRIVER") && !SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (!InitVideo(reason)) {
        // The driver picked may not work here: retry with the offscreen driver once.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (!InitVideo(reason)) return fail("no video driver: " + reason);
    }

    Uint32 flags = SDL_WINDOW_OPENGL | (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    if (options.visible)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? static_cast<Uint32>(SDL_WINDOW_RESIZABLE) : 0u);
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Multisampled window framebuffers are not everywhere: fall back to none.
    for (int samples : {options.visible ? options.samples : 0, 0}) {
        RequestCoreProfile(samples);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
        if (!window) {
            reason = SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context) break;
        reason = SDL_GetError();
        // The sample count belongs to the window's framebuffer, so the next attempt needs a new
        // window.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!context) return fail("no GL 3.3 core context: " + reason);

    SDL_GL_MakeCurrent(window, context);
    // The version is read from the current context, hence after MakeCurrent. GL 3.3 is reported as
    // 33.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return fail("GL " + std::to_string(epoxy_gl_version()) + " is below 3.3");
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    // Only now does an object own both handles; the exits above destroy them by hand.
    std::unique_ptr<GlContext> result(new GlContext());
    result->window_ = window;
    result->context_ = context;
    const char* driver = SDL_GetCurrentVideoDriver();
    // Both driver and renderer may come back null, which a std::string must not be assigned from.
    result->driver_ = driver ? driver : "";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    result->renderer_ = renderer ? renderer : "";
    return result;
}

GlContext::~GlContext() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

void GlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void GlContext::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

Vector2Int GlContext::DrawableSize() const {
    int w = 0, h = 0;
    // On a high-DPI display this can be larger than the window's size in screen units.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    return {w, h};
}

GlContext* SharedOffscreenContext(std::string* error) {
    // Filled by the initialiser below, which runs once: a failed first attempt is not repeated,
    // and later calls report the same reason.
    static std::string failure;
    // Kept until the process ends (tearing GL down during static destruction races the driver's own exit).
    static GlContext* context = [] {
        GlContext::Options options;
        options.width = 16;
        options.height = 16;
        options.vsync = false;
        return GlContext::Create(options, &failure).release();
    }();
    if (!context && error) *error = failure;
    if (context) context->MakeCurrent();
    return context;
}

}  // namespace engine
