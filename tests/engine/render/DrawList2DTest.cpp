/*
 * Checks a 2D draw list in two ways: by the commands it records, and by the pixels that come out
 * when canvases are rendered. Calls on the list append vertices and indices, and a new command
 * starts when texture, clip, blend or stencil state changes; otherwise the last one grows. Masks
 * are built from stencil commands, so they depend on the order of the calls: begin, shape,
 * content, end. The pixel test needs a GL context, while the others look only at recorded data.
 */
#include "GlTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

using Stencil = DrawCommand2D::Stencil;
using test::Near;
using test::PixelAt;

TEST(DrawList2D, BatchesByStateAndKeepsOrder) {
    auto atlas = Texture::Create(8, 8, Color::White());
    DrawList2D list;
    list.Reset(100, 50);
    list.AddRect({0, 0, 10, 10}, Color::Red());
    list.AddRect({10, 0, 10, 10}, Color::Green());            // same state: same command
    list.AddRect({0, 0, 5, 5}, Color::White(), atlas.get());  // texture change
    list.PushClipRect({0, 0, 50, 50});
    list.PushClipRect({25, 10, 100, 100});  // intersects with the first
    list.AddRect({0, 0, 5, 5}, Color::White(), atlas.get());
    list.PopClipRect();
    list.PopClipRect();
    list.SetBlend(BlendMode2D::Additive);
    list.AddRect({0, 0, 5, 5}, Color::White(), atlas.get());

    const auto& commands = list.commands();
    // Five rectangles end up in four commands, since the first two share their state. Each
    // rectangle takes 4 vertices and 6 indices, hence 12 indices in the first command and 20
    // vertices in all.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].indexCount, 12u);
    EXPECT_EQ(commands[0].texture, nullptr);
    EXPECT_EQ(commands[1].texture, atlas.get());
    EXPECT_TRUE(commands[2].clipEnabled);
    // The clips overlap from x 25 to 50 and from y 10 to 50, which gives a width of 25 and a
    // height of 40.
    EXPECT_EQ(commands[2].clip, (RectInt{25, 10, 25, 40}));
    EXPECT_EQ(commands[3].blend, BlendMode2D::Additive);
    EXPECT_FALSE(commands[3].clipEnabled);
    EXPECT_EQ(list.vertices().size(), 20u);
    EXPECT_EQ(list.vertices()[4].color, Color::Green());
    EXPECT_EQ(list.vertices()[1].position, Vector2(0, 10));  // corners: bottom-left, top-left, ...

    const Rect uv = atlas->UvRect(2, 0, 4, 2);  // the top two rows of the atlas
    // Pixel rows count from the top while v counts from the bottom: on 8 pixels, x 2 to 6 gives
    // 0.25 to 0.75, and rows 0 to 2 give 0.75 to 1.
    EXPECT_EQ(uv, Rect::MinMax(0.25f, 0.75f, 0.75f, 1.0f));
}

TEST(DrawList2D, NestedMasksRaiseAndLowerTheStencil) {
    DrawList2D list;
    list.Reset(100, 100);
    list.BeginMask();
    list.AddRect({10, 10, 80, 80}, Color::White());  // shape of the outer mask
    list.BeginMaskedContent();
    list.AddRect({0, 0, 100, 100}, Color::Red());
    // With true the shape is drawn in colour as well as into the stencil, which the colorWrite
    // check on the third command confirms.
    list.BeginMask(true);
    list.AddRect({20, 20, 10, 10}, Color::White());
    list.BeginMaskedContent();
    list.SetStencilMode(StencilMode2D::Outside);
    list.AddRect({0, 0, 100, 100}, Color::Blue());
    list.SetStencilMode(StencilMode2D::Inside);
    list.EndMask();
    list.EndMask();
    list.AddRect({0, 0, 1, 1}, Color::Green());

    const auto& c = list.commands();
    ASSERT_EQ(c.size(), 7u);
    // A shape raises the stencil where it equals the current depth, and its content then tests
    // against the depth plus one. The outer mask goes from 0 to 1 and the inner one from 1 to 2.
    EXPECT_EQ(c[0].stencil, Stencil::Increment);
    EXPECT_EQ(c[0].stencilRef, 0);
    EXPECT_FALSE(c[0].colorWrite);
    EXPECT_EQ(c[1].stencil, Stencil::Equal);
    EXPECT_EQ(c[1].stencilRef, 1);
    EXPECT_EQ(c[2].stencil, Stencil::Increment);
    EXPECT_EQ(c[2].stencilRef, 1);
    EXPECT_TRUE(c[2].colorWrite);  // shown shape
    EXPECT_EQ(c[3].stencil, Stencil::NotEqual);
    EXPECT_EQ(c[3].stencilRef, 2);
    EXPECT_EQ(c[4].stencil, Stencil::Decrement);  // inner shape taken away
    EXPECT_EQ(c[4].stencilRef, 2);
    // Ending a mask draws the same indices again with Decrement, so exactly the pixels that the
    // shape raised are lowered.
    EXPECT_EQ(c[4].firstIndex, c[2].firstIndex);
    EXPECT_EQ(c[5].stencil, Stencil::Decrement);
    EXPECT_EQ(c[5].stencilRef, 1);
    EXPECT_EQ(c[6].stencil, Stencil::None);
    EXPECT_EQ(list.maskDepth(), 0);
}

TEST(DrawList2D, BadIndicesAreDroppedWithAnError) {
    DrawList2D list;
    list.Reset(10, 10);
    const Vertex2D vertices[3] = {};
    // Only indices 0 to 2 exist for three vertices. The one bad index drops the whole call, so
    // neither vertices nor a command remain.
    const std::uint32_t indices[3] = {0, 1, 3};
    Debug::ScopedSilence quiet;
    // The counter is global, so the test compares with its earlier value. Errors are counted even
    // while silenced.
    const int errors = Debug::ErrorCount();
    list.AddTriangles(vertices, indices);
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.vertices().empty());
}

// A canvas that draws whatever the test gives it.
class TestCanvas : public Canvas2DSource {
public:
    Camera* camera = nullptr;
    int order = 0;
    // Must be set before rendering, since calling an empty std::function throws.
    std::function<void(DrawList2D&)> draw;
    Camera* canvasCamera() const override { return camera; }
    int canvasSortingOrder() const override { return order; }
    void BuildDrawList(DrawList2D& list) override { draw(list); }
};

TEST(DrawList2D, MasksClipsAndOverlaysOnScreen) {
    Time::Reset();
    Scene scene;
    STILLSHOT_REQUIRE_GL(scene);
    GameObject& object = scene.CreateGameObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.backgroundColor = Color::Black();

    TestCanvas back, front;
    back.camera = &camera;
    back.draw = [](DrawList2D& list) {
        // A circle-free test: a square hole of 20 px shows red inside, blue is drawn outside it.
        list.BeginMask();
        list.AddRect({40, 40, 20, 20}, Color::White());
        list.BeginMaskedContent();
        list.AddRect({0, 0, 100, 100}, Color::Red());
        list.SetStencilMode(StencilMode2D::Outside);
        list.AddRect({0, 0, 100, 100}, Color(0, 0, 1, 1));
        list.SetStencilMode(StencilMode2D::Inside);
        list.EndMask();
        // Comes after EndMask, so the green strip ignores the stencil and covers the blue on the
        // left.
        list.PushClipRect({0, 0, 10, 100});
        list.AddRect({0, 0, 100, 100}, Color::Green());  // only the left 10 px
        list.PopClipRect();
    };
    front.order = 5;
    // Has no camera and a higher order, and is expected on top of the other canvas.
    front.draw = [](DrawList2D& list) { list.AddRect({90, 90, 10, 10}, Color(1, 1, 1, 0.5f)); };
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    render.AddCanvas(back);
    render.AddCanvas(front);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(render.RenderToPixels(100, 100, rgba));
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 50, 50), {255, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 70, 50), {0, 0, 255, 255}, 1));
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 5, 50), {0, 255, 0, 255}, 1));
    // Half-transparent white over blue: red and green become 0.5 * 255, about 128, and blue stays
    // 255.
    EXPECT_TRUE(Near(PixelAt(rgba, 100, 95, 5), {128, 128, 255, 255}, 2));  // translucent white over blue, top right
    // The canvases are locals declared after the scene and so are destroyed before it; they are
    // removed while both still exist.
    render.RemoveCanvas(back);
    render.RemoveCanvas(front);
}

}  // namespace
}  // namespace engine
