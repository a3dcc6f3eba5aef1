/*
 * Keeps an image's pixels in one byte array and edits them in place. Every successful edit raises
 * a version number, while an id taken from a shared counter stays the same for the object's whole
 * life, so a cache can tell "same image, new contents" from "another image". Coordinates are
 * checked or clipped before the array is touched, and destruction reports the id to the render
 * device side.
 */
#include "engine/render/Texture.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
std::uint64_t nextTextureId = 1;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(nextTextureId++) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    Fill(fill);
}

Texture::~Texture() { detail::NotifyTextureDestroyed(id_); }

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    auto texture = Create(width, height);
    // A 2 x 2 image needs exactly 16 bytes. The sizes are tested as passed in, since Create has
    // already raised anything below 1.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Debug::LogError("Texture::FromPixels: " + std::to_string(rgba.size()) + " bytes do not make a " +
                        std::to_string(width) + " x " + std::to_string(height) + " RGBA8 image; blank image used");
        return texture;
    }
    // No version change is needed here, as nobody else has seen this new texture yet.
    std::memcpy(texture->pixels_.data(), rgba.data(), rgba.size());
    return texture;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetRegion(int x, int y, int w, int h, const std::uint8_t* rgba, int stride) {
    if (!rgba || w <= 0 || h <= 0) return;
    if (stride <= 0) stride = w * 4;
    // Clip to the image. With x = -2 and w = 5, x0 is 0 and x1 is 3, so each row skips 2 source
    // pixels (8 bytes) and copies 12 bytes.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return;
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* src =
            rgba + static_cast<std::size_t>(row - y) * stride + static_cast<std::size_t>(x0 - x) * 4;
        std::memcpy(&pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4], src,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    ++version_;
}

void Texture::Fill(Color color) {
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], rgba, 4);
    ++version_;
}

void Texture::Resize(int width, int height, Color fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    Fill(fill);
}

Rect Texture::UvRect(int x, int y, int w, int h) const {
    const float fw = static_cast<float>(width_), fh = static_cast<float>(height_);
    // Rows count downwards but v runs up, so the region's bottom edge gives the smaller v. In a 64
    // x 64 image, (0, 0, 16, 16) becomes u 0 to 0.25 and v 0.75 to 1.
    return Rect::MinMax(x / fw, 1.0f - (y + h) / fh, (x + w) / fw, 1.0f - y / fh);
}

}  // namespace engine
