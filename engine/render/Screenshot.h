#pragma once
// Offscreen pictures as PNG files: the whole screen (every camera and canvas) or one camera, at any pixel size.
// They need a GL back-end on the scene's RenderSystem (GlContext + CreateGlRenderDevice); with the null back-end
// they fail with one log line.

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

class Camera;
class Scene;

// RGBA8 pixels, top row first, as a PNG file (missing folders are made). False, with one log line, on failure.
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);

// What the screen would show, drawn at width x height.
bool SaveScreenshot(Scene& scene, int width, int height, const std::filesystem::path& path);
// One camera only (no screen canvases), drawn at width x height.
bool RenderCameraToPng(Scene& scene, Camera& camera, int width, int height, const std::filesystem::path& path);

}  // namespace engine
