/*
 * Draws small scenes offscreen and checks single pixels, to pin down camera directions, layer
 * masks, camera order and the life of the offscreen target. Tests that need pixels first put a GL
 * device on the scene's renderer and are skipped where there is no context. One test leaves the
 * default back-end in place and looks at the frame data instead. Expected positions are worked out
 * from the camera's settings, so a flipped axis shows up as a wrong pixel.
 */
#include "GlTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using test::Near;
using test::PixelAt;
using test::Rgba;

class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    Camera& MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject& object = scene.CreateGameObject("Camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        // In bytes this is 25.5, 51 and 76.5, which is where the expected {26, 51, 77} of the
        // empty pixels comes from.
        camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        return camera;
    }
    // The mesh is left at the renderer's default. "Unlit" suits tests that compare exact colours,
    // as shading would alter them.
    MeshRenderer& MakeBox(const Vector3& position, const Color& color, const char* shader = "Lit") {
        GameObject& object = scene.CreateGameObject("Box");
        object.transform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(Material::Create(Shader::Find(shader), color));
        return renderer;
    }
    // Uses EXPECT and not ASSERT because a gtest ASSERT can only return from a function without a
    // result.
    std::vector<std::uint8_t> Draw(int w, int h) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(w, h, rgba));
        EXPECT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
        return rgba;
    }

    Scene scene;
};

TEST_F(OffscreenRender, LitBoxAtTheCentreAndClearColourInTheCorner) {
    STILLSHOT_REQUIRE_GL(scene);
    MakeCamera({0, 0, 0}, {0, 0, 0});
    MakeBox({0, 0, 5}, Color::Red());
    const auto rgba = Draw(64, 48);

    const Rgba centre = PixelAt(rgba, 64, 32, 24);
    EXPECT_GT(centre.r, 100);  // the box's red, lit: neither black nor washed out
    EXPECT_LT(centre.r, 250);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    // Opposite corners, top left and bottom right, so the background is shown to reach both ends
    // of the buffer.
    EXPECT_TRUE(Near(PixelAt(rgba, 64, 0, 0), {26, 51, 77, 255}, 1));
    EXPECT_TRUE(Near(PixelAt(rgba, 64, 63, 47), {26, 51, 77, 255}, 1));
}

TEST_F(OffscreenRender, TopDownCameraShowsPlusXRightAndPlusZUp) {
    STILLSHOT_REQUIRE_GL(scene);
    Camera& camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    camera.orthographic = true;
    // Half the height of the view: 10 units over 100 pixels make 10 pixels per unit, so x = 3
    // lands at 50 + 30 = 80, and z = 3 at row 50 - 30 = 20 from the top.
    camera.orthographicSize = 5;
    MakeBox({3, 0, 0}, Color::Green(), "Unlit");
    MakeBox({0, 0, 3}, Color::Blue(), "Unlit");
    const auto rgba = Draw(100, 100);
    // (3, 0, 0) lands at x = 0.8 of the width, mid height; (0, 0, 3) at mid width, 0.8 of the height from the bottom.
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 80, 50), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 50, 20), {0, 0, 255, 255}, 2));
    // The mirror image of the green box's place: a view with x flipped would show green here.
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 20, 50), {26, 51, 77, 255}, 1));
}

TEST_F(OffscreenRender, CullingMaskDepthOrderAndHiddenRenderers) {
    STILLSHOT_REQUIRE_GL(scene);
    Camera& world = MakeCamera({0, 0, 0}, {0, 0, 0});
    world.cullingMask = ~Layers::Bit(5);
    Camera& ui = MakeCamera({0, 0, 0}, {0, 0, 0});
    ui.depth = 1;
    // Clearing depth alone keeps the colours of the world camera, which draws first because its
    // depth is lower. The UI box then needs no depth contest with the world.
    ui.clearFlags = CameraClearFlags::Depth;
    ui.cullingMask = Layers::Bit(5);
    MeshRenderer& left = MakeBox({-1.5f, 0, 5}, Color::Green(), "Unlit");
    MeshRenderer& uiBox = MakeBox({1.5f, 0, 5}, Color::Blue(), "Unlit");
    uiBox.gameObject().SetLayer(5);
    MeshRenderer& hidden = MakeBox({0, 0, 5}, Color::Red(), "Unlit");
    hidden.SetEnabled(false);
    auto rgba = Draw(64, 64);
    // At distance 5 a 60 degree view reaches 5 * tan(30) = 2.89 units to each side, so 1.5 units
    // are 0.52 of the 32 pixel half width. That is 16.6, cut to 16, which gives column 16 here and
    // column 48 for the box on the right.
    const int leftX = 32 - static_cast<int>(1.5f / (5 * std::tan(30 * math::deg2Rad)) * 32);
    EXPECT_TRUE(Near(PixelAt(rgba, 64, leftX, 32), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(Near(PixelAt(rgba, 64, 64 - leftX, 32), {0, 0, 255, 255}, 2));  // drawn by the UI camera on top
    EXPECT_TRUE(Near(PixelAt(rgba, 64, 32, 32), {26, 51, 77, 255}, 1));
    EXPECT_TRUE(left.isVisible());
    EXPECT_FALSE(hidden.isVisible());

    // Only the world camera: the UI box is not drawn.
    rgba.clear();
    // The buffer was emptied first, so pixels of the two-camera picture cannot pass for the new
    // one.
    ASSERT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(64, 64, rgba, &world));
    EXPECT_TRUE(Near(PixelAt(rgba, 64, 64 - leftX, 32), {26, 51, 77, 255}, 1));
}

// GL is not asked for, so this runs on machines without a context as well: building and culling a
// frame needs no GL device.
TEST_F(OffscreenRender, NullBackEndBuildsTheFrameButReadsNoPixels) {
    MakeCamera({0, 0, 0}, {0, 0, 0});
    MakeBox({0, 0, 5}, Color::Red());
    MakeBox({0, 0, -5}, Color::Red());  // behind the camera: culled
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    const FrameData& frame = render.BuildFrame(720, 1280);
    ASSERT_EQ(frame.passes.size(), 1u);
    EXPECT_EQ(frame.passes[0].meshes.size(), 1u);
    EXPECT_EQ(frame.passes[0].viewport, (RectInt{0, 0, 720, 1280}));
    std::vector<std::uint8_t> rgba;
    Debug::ScopedSilence quiet;
    EXPECT_FALSE(render.RenderToPixels(16, 16, rgba));
    EXPECT_TRUE(rgba.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A one-off picture frees its offscreen target; the next offscreen frame makes a new one and still draws.
TEST(OffscreenTarget, ReleasedAfterUseAndMadeAgainForTheNextFrame) {
    Scene scene;
    STILLSHOT_REQUIRE_GL(scene);
    GameObject& object = scene.CreateGameObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(render.RenderToPixels(32, 16, rgba, &camera));
    EXPECT_TRUE(render.device().HoldsOffscreenTarget());
    render.device().ReleaseOffscreenTarget();
    EXPECT_FALSE(render.device().HoldsOffscreenTarget());
    std::vector<std::uint8_t> none;
    EXPECT_FALSE(render.device().ReadPixels(none)) << "the released target's pixels are gone";
    // Same size and camera as before the release, so what differs is that the target must be made
    // anew. The scene holds no renderers, so the centre pixel has to be the background.
    ASSERT_TRUE(render.RenderToPixels(32, 16, rgba, &camera));
    EXPECT_TRUE(test::Near(test::PixelAt(rgba, 32, 16, 8), {26, 51, 77, 255}, 4));
}

}  // namespace
}  // namespace engine
