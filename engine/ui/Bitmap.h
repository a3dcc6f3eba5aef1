#pragma once
// A CPU-side RGBA image, 8 bits per channel, rows from the top. The UI keeps its textures (sprites, the glyph
// atlas) as bitmaps; a renderer mirrors them to the GPU.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct Color;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes: R, G, B, A; row 0 is the top row

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

    [[nodiscard]] bool IsEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] std::uint8_t* Pixel(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    [[nodiscard]] const std::uint8_t* Pixel(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    void Fill(const Color& color);

    // PNG files (for screenshots and art). Load returns empty for a missing or unreadable file.
    [[nodiscard]] static std::optional<Bitmap> LoadPng(const std::filesystem::path& path);
    [[nodiscard]] bool SavePng(const std::filesystem::path& path) const;
};

}  // namespace engine
