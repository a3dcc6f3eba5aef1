/*
 * Turns rendered frames into PNG files: RenderSystem draws offscreen and reads the pixels back,
 * stb_image_write encodes them in memory, and a stream writes the result. Both scene functions end
 * in WritePng and return before it when rendering fails. Encoding comes before the file is opened,
 * so an existing picture is truncated only once a complete PNG is ready.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <fstream>
#include <vector>

namespace engine {

namespace {
// stb's write callback; `context` is the png vector given to stbi_write_png_to_func, and appending
// keeps the bytes in order however many pieces arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // The cast makes the whole product size_t instead of int; a 2 x 2 image must come with exactly
    // 16 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError("WritePng: " + std::to_string(rgba.size()) + " bytes are not a " + std::to_string(width) +
                        " x " + std::to_string(height) + " RGBA image; " + path.string() + " not written");
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("WritePng: could not encode " + path.string());
        return false;
    }
    std::error_code ec;
    // A failure here is not reported through `ec`; if the folder is still absent, the open fails
    // and the check below catches it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    // Tested after close(), which flushes, so one check covers a failed open, write or final
    // flush.
    if (!file) {
        Debug::LogError("WritePng: could not write " + path.string());
        return false;
    }
    return true;
}

bool SaveScreenshot(Scene& scene, int width, int height, const std::filesystem::path& path) {
    std::vector<std::uint8_t> rgba;
    if (!scene.GetSystem<RenderSystem>().RenderToPixels(width, height, rgba)) return false;
    return WritePng(path, width, height, rgba);
}

bool RenderCameraToPng(Scene& scene, Camera& camera, int width, int height, const std::filesystem::path& path) {
    std::vector<std::uint8_t> rgba;
    if (!scene.GetSystem<RenderSystem>().RenderToPixels(width, height, rgba, &camera)) return false;
    return WritePng(path, width, height, rgba);
}

}  // namespace engine
