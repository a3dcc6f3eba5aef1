#pragma once
// Paints a SpriteAsset description into an RGBA image (8 bits per channel, straight alpha, top row first):
// the background shape with its gradient and border, the symbol with a soft outline, and the level pips.
// Edges are anti-aliased from signed distances, so every size stays clean.

#include <cstdint>
#include <string>
#include <vector>

class SpriteAsset;

class IconPainter {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> pixels;  // width * height * 4
    };

    // The image of a description. An unknown shape or symbol name is a data fault: `error` (when given) names
    // it and that part is left out.
    [[nodiscard]] static Image Paint(const SpriteAsset& description, std::string* error = nullptr);
    // The background shapes the painter knows.
    [[nodiscard]] static bool IsKnownShape(const std::string& shape);
};
