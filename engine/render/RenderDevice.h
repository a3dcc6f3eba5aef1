#pragma once
// The drawing back-end behind RenderSystem: GL 3.3 core (needs a current context, see GlContext) or the null
// back-end that draws nothing (headless runs and tests without GL). Back-ends only draw what FrameData says; every
// decision about what is visible is made before.

#include "engine/render/FrameData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    [[nodiscard]] virtual std::string_view name() const = 0;
    // Whether it produces pixels (false for the null back-end).
    [[nodiscard]] virtual bool DrawsPixels() const = 0;

    // Draw a frame into the window's framebuffer or into an offscreen target of the frame's size.
    virtual void DrawFrame(const FrameData& frame, bool offscreen) = 0;
    // The pixels of the last offscreen frame: RGBA8, top row first. False when there are none.
    [[nodiscard]] virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) = 0;
    // The offscreen target is kept for the next frame of the same size; this frees it (and its pixels) now, for a
    // one-off picture. The next offscreen frame makes a new one.
    virtual void ReleaseOffscreenTarget() {}
    [[nodiscard]] virtual bool HoldsOffscreenTarget() const { return false; }

    // Multisampling of offscreen targets (1 = off); smooth edges for screenshots.
    int offscreenSamples = 4;
};

// Draws nothing; ReadPixels fails.
[[nodiscard]] std::unique_ptr<RenderDevice> CreateNullRenderDevice();
// The GL 3.3 back-end on the context current on this thread. Null (with the reason in `error`) when no context is
// current or it cannot run our shaders.
[[nodiscard]] std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::string* error = nullptr);

namespace detail {
// Textures and meshes tell the GL back-end when they go, so it can free their GL copies.
void NotifyTextureDestroyed(std::uint64_t textureId);
std::vector<std::uint64_t> TakeDestroyedTextures();
void NotifyMeshDestroyed(std::uint64_t meshId);
std::vector<std::uint64_t> TakeDestroyedMeshes();
}  // namespace detail

}  // namespace engine
