#pragma once
// A 2D RGBA8 image kept on the CPU and uploaded by the GL back-end when first drawn and after each change (glyph
// atlases, generated sprites, particle and shadow blobs). Works without GL: headless runs only keep the pixels.
//
// Pixels are stored row by row, the top row first (as images and font rasterisers deliver them), 4 bytes per pixel,
// straight (not premultiplied) alpha. Texture coordinates follow the screen: u to the right, v up, (0, 0) at the
// bottom-left corner of the image. UvRect converts a pixel region to texture coordinates.

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter : std::uint8_t { Bilinear, Point };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

class Texture {
public:
    // A width x height image filled with one colour (transparent black by default). Sizes below 1 become 1.
    Texture(int width, int height, Color fill = Color::Clear());
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
    // A copy of RGBA8 pixels (4 * width * height bytes, top row first); a wrong size logs and gives a blank image.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Editing. Each change raises version() so the back-end uploads again before the next draw.
    // Pixel (x, y): x from the left column, y from the top row. Out-of-range pixels are ignored.
    void SetPixel(int x, int y, Color color);
    [[nodiscard]] Color GetPixel(int x, int y) const;
    // Copy a block of RGBA8 rows (top row first, `stride` bytes from one row to the next, 0 = 4 * w) to (x, y).
    // The part outside the image is clipped.
    void SetRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int stride = 0);
    void Fill(Color color);
    // New size; the contents become `fill`.
    void Resize(int width, int height, Color fill = Color::Clear());

    // Texture coordinates of a pixel region (x, y from the top-left, as in SetRegion).
    [[nodiscard]] Rect UvRect(int x, int y, int w, int h) const;

    // Identity and change counter for back-end caches.
    [[nodiscard]] std::uint64_t id() const { return id_; }
    [[nodiscard]] std::uint64_t version() const { return version_; }

    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    std::string name;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
