#pragma once
// GL for tests: the shared offscreen context and a fresh GL back-end on a scene's renderer, or a skip with the
// reason when this machine cannot make a context.

#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// True when the scene's renderer now draws with GL.
inline bool UseGl(Scene& scene, std::string& why) {
    if (!SharedOffscreenContext(&why)) return false;
    auto device = CreateGlRenderDevice(&why);
    if (!device) return false;
    scene.GetSystem<RenderSystem>().SetDevice(std::move(device));
    return true;
}

#define STILLSHOT_REQUIRE_GL(scene)                                                           \
    do {                                                                                      \
        std::string why_;                                                                     \
        if (!::engine::test::UseGl(scene, why_)) GTEST_SKIP() << "no offscreen GL: " << why_; \
    } while (false)

struct Rgba {
    int r, g, b, a;
};

// A pixel of top-row-first RGBA pixels (as read back and written to PNG), counted from the top-left corner.
inline Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The same pixel counted from the bottom-left corner, as UI and screen coordinates are.
inline Rgba PixelFromBottom(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int yFromBottom) {
    return PixelAt(rgba, width, x, height - 1 - yFromBottom);
}

// Red, green and blue within `tolerance` of the wanted colour (alpha is not compared).
inline ::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not within "
                                         << tolerance << " of (" << want.r << ", " << want.g << ", " << want.b << ")";
}

// Writes the scene as the 720 x 1280 picture "<name>.png" into the tests' output folder, to be looked at; a
// picture of a few kilobytes at least (an empty frame compresses to less).
inline void WritePicture(Scene& scene, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / (name + ".png");
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 5000u);
}

}  // namespace engine::test
