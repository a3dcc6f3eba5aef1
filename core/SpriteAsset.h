#pragma once
// The description of a generated sprite: an object in an asset list's template that carries a SpriteAsset
// becomes, at load, a sprite named after that object (the game ships no art). A sprite is a background shape
// with a gradient fill and a border, a symbol on top (see IconGlyphs) and up to four level pips.
//
//   { "name": "IconCurrencyUI_Gem", "components": [{ "type": "SpriteAsset", "shape": "circle",
//     "fill": "#3FA9F5", "border": "#1B4F7A", "glyph": "gem" }] }

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

class SpriteAsset : public engine::Component {
public:
    // Pixel size of the generated image (canvas units when drawn at its own size).
    engine::Vector2Int size{96, 96};
    // Background: "circle", "square", "rounded", "diamond", "hexagon", "octagon", "shield", "star", "none".
    std::string shape = "circle";
    float cornerRadius = 0.25f;  // "rounded": share of the smaller side
    engine::Color fill{0.5f, 0.5f, 0.5f, 1};
    engine::Color fill2{0, 0, 0, 0};  // bottom of the vertical gradient; transparent: a darker fill
    engine::Color border{0, 0, 0, 0};
    float borderWidth = 4;  // pixels
    // Nine-slice border in pixels (left, bottom, right, top) for frames that stretch (buttons, cards).
    engine::Vector4 sliceBorder{0, 0, 0, 0};

    // Symbol: a name of IconGlyphs; empty for none.
    std::string glyph;
    engine::Color glyphColor{1, 1, 1, 1};
    engine::Color glyphOutline{0, 0, 0, 0.55f};
    float glyphScale = 0.6f;            // share of the smaller side that the symbol spans
    float glyphRotation = 0;            // degrees, counter-clockwise
    engine::Vector2 glyphOffset{0, 0};  // share of the size, x right, y up

    // Level pips (0-4) along the bottom edge.
    int pips = 0;
    engine::Color pipColor{1, 0.85f, 0.2f, 1};
};
