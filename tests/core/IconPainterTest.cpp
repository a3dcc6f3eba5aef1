/*
 * Paints small pictures from SpriteAsset descriptions and judges them by their raw pixels, four
 * bytes each with alpha last, without any stored reference image. Depending on the question, a
 * test samples single points, counts pixels of one kind or hashes the whole buffer. Unknown names
 * are checked through the error text that Paint fills in.
 */
#include "core/IconPainter.h"

#include "core/IconGlyphs.h"
#include "core/SpriteAsset.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

namespace {

using Pixel = std::array<int, 4>;

// Rows follow each other from the top, so in a picture 96 wide the point (48, 3) starts at byte (3
// * 96 + 48) * 4 = 1344. Nothing checks the range: x and y must lie inside the picture.
Pixel At(const IconPainter::Image& image, int x, int y) {
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(IconPainter, LayersLandWhereTheDescriptionPutsThem) {
    SpriteAsset d;
    d.size = {96, 96};
    d.shape = "circle";
    d.fill = engine::Color(1, 0, 0, 1);
    // Both fills are the same red, so the fill sample does not depend on how the two are combined.
    d.fill2 = engine::Color(1, 0, 0, 1);
    d.border = engine::Color(0, 0, 1, 1);
    d.borderWidth = 6;
    d.glyph = "plus";
    d.glyphColor = engine::Color(0, 1, 0, 1);
    std::string error;
    const IconPainter::Image image = IconPainter::Paint(d, &error);
    EXPECT_EQ(error, "");
    // Stops the test on a wrong size, because the samples below read the buffer unchecked.
    ASSERT_EQ(image.pixels.size(), 96u * 96u * 4u);

    EXPECT_EQ(At(image, 48, 48), (Pixel{0, 255, 0, 255}));  // the symbol's centre
    EXPECT_EQ(At(image, 1, 1), (Pixel{0, 0, 0, 0}));        // outside the circle
    EXPECT_EQ(At(image, 48, 3), (Pixel{0, 0, 255, 255}));   // the border at the top edge
    EXPECT_EQ(At(image, 25, 25), (Pixel{255, 0, 0, 255}));  // fill between border and symbol
}

TEST(IconPainter, UnknownNamesAreReported) {
    SpriteAsset d;
    d.glyph = "teapot";
    std::string error;
    (void)IconPainter::Paint(d, &error);
    EXPECT_NE(error.find("teapot"), std::string::npos);
    // With the symbol name emptied, the shape is the only unknown name left to report.
    d.glyph.clear();
    d.shape = "blob";
    (void)IconPainter::Paint(d, &error);
    EXPECT_NE(error.find("blob"), std::string::npos);
    EXPECT_TRUE(IconPainter::IsKnownShape("hexagon"));
}

// Every symbol draws something of its own: no two symbols give the same picture, and each covers a fair part
// of its box (a symbol that lost its parts would be blank or a dot).
TEST(IconPainter, EverySymbolIsDistinctAndVisible) {
    std::map<std::size_t, std::string> seen;
    for (const std::string& name : IconGlyphs::Names()) {
        SpriteAsset d;
        d.size = {48, 48};
        d.shape = "none";
        d.glyph = name;
        // A transparent outline leaves just the symbol's own body to be counted.
        d.glyphOutline = engine::Color(0, 0, 0, 0);
        d.glyphScale = 0.9f;
        const IconPainter::Image image = IconPainter::Paint(d);
        int covered = 0;
        // Starting at 3 and stepping by 4 visits the alpha bytes; a pixel counts when it is more
        // than half opaque. More than 2304 / 12 = 192 are needed.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) covered += image.pixels[i] > 127 ? 1 : 0;
        EXPECT_GT(covered, 48 * 48 / 12) << name;
        const std::size_t hash = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size()));
        // emplace keeps an existing entry, so on a clash the iterator still names the earlier
        // symbol.
        const auto [it, fresh] = seen.emplace(hash, name);
        EXPECT_TRUE(fresh) << name << " looks like " << it->second;
    }
}

TEST(IconPainter, PipsCountLevels) {
    auto pipPixels = [](int pips) {
        SpriteAsset d;
        d.shape = "none";
        d.pips = pips;
        d.pipColor = engine::Color(1, 1, 0, 1);
        const IconPainter::Image image = IconPainter::Paint(d);
        int yellow = 0;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            yellow += image.pixels[i] == 255 && image.pixels[i + 1] == 255 && image.pixels[i + 2] == 0 ? 1 : 0;
        }
        return yellow;
    };
    const int one = pipPixels(1);
    // Without this check, a painter that draws no pips would pass the comparison below with 0
    // against 0.
    EXPECT_GT(one, 0);
    EXPECT_NEAR(pipPixels(4), 4 * one, one / 4);  // pips sit at fractional pixel positions
    EXPECT_EQ(pipPixels(0), 0);
}

}  // namespace
