/*
 * Fills bitmaps and moves them to and from PNG files through the stb libraries, whose code is
 * compiled in here. Both directions use packed four-byte RGBA rows, the layout of `pixels`, so a
 * plain copy is enough.
 */
#include "engine/ui/Bitmap.h"

#include "engine/math/Math.h"

// Both stb parts stay private to this file, so another library of ours may use them too.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <cmath>
#include <cstring>

namespace engine {

void Bitmap::Fill(const Color& color) {
    // Clamping first keeps out-of-range channels from wrapping in a byte; 0.5 becomes
    // lround(127.5) = 128.
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(std::lround(math::Clamp01(color.r) * 255)),
                                  static_cast<std::uint8_t>(std::lround(math::Clamp01(color.g) * 255)),
                                  static_cast<std::uint8_t>(std::lround(math::Clamp01(color.b) * 255)),
                                  static_cast<std::uint8_t>(std::lround(math::Clamp01(color.a) * 255))};
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) std::memcpy(&pixels[i], rgba, 4);
}

std::optional<Bitmap> Bitmap::LoadPng(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer has the w *
    // h * 4 bytes that the copy below reads.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Bitmap bitmap(w, h);
    std::memcpy(bitmap.pixels.data(), data, bitmap.pixels.size());
    stbi_image_free(data);
    return bitmap;
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
    if (IsEmpty()) return false;
    std::error_code error;
    // With the error code, a directory that cannot be created does not throw; the result of the
    // write decides.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    return stbi_write_png(path.string().c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace engine
