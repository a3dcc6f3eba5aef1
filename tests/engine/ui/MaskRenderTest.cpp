#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine::test {

// Pictures drawn by the GL back-end offscreen, through the renderer, as the window shows them.
class MaskRenderTest : public UITest {
protected:
    std::vector<std::uint8_t> Draw() {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(720, 1280, rgba));
        return rgba;
    }
    Rgba At(const std::vector<std::uint8_t>& rgba, int x, int y) { return PixelFromBottom(rgba, 720, 1280, x, y); }
};

TEST_F(MaskRenderTest, MaskClipsAChildOutsideIt) {
    STILLSHOT_REQUIRE_GL(scene);
    Image& mask = Box("mask", {360, 900}, {200, 200});
    mask.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Image& bar = Box("bar", {0, 0}, {600, 50}, Color::Red(), &mask.rectTransform());
    bar.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

    Image& clip = Box("clip", {360, 400}, {200, 200}, Color(0, 0, 0, 0));
    clip.gameObject().AddComponent<RectMask2D>();
    Image& other = Box("other", {0, 0}, {600, 50}, Color::Blue(), &clip.rectTransform());
    other.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Frame();

    const auto rgba = Draw();
    EXPECT_TRUE(Near(At(rgba, 360, 900), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(rgba, 270, 900), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(rgba, 200, 900), {0, 0, 0, 255}));  // outside the mask: not drawn
    EXPECT_TRUE(Near(At(rgba, 600, 900), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(rgba, 360, 400), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(rgba, 200, 400), {0, 0, 0, 255}));  // outside the rect clip
    EXPECT_TRUE(bar.IsCulled() == false);
}

TEST_F(MaskRenderTest, CutOutPanelShowsEverythingButTheHole) {
    STILLSHOT_REQUIRE_GL(scene);
    Image& hole = Box("hole", {360, 300}, {200, 200});
    hole.cornerRadius = 100;  // a round hole: the mask follows the visible part of its image
    hole.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    Image& panel = Box("panel", {0, 0}, {720, 1280}, Color::Green(), &hole.rectTransform());
    panel.rectTransform().SetPosition({360, 640, 0});  // the dark panel covers the screen, not the hole's centre
    panel.stencilMode = StencilMode2D::Outside;
    Frame();

    const auto rgba = Draw();
    EXPECT_TRUE(Near(At(rgba, 360, 300), {0, 0, 0, 255}));    // in the hole
    EXPECT_TRUE(Near(At(rgba, 268, 208), {0, 255, 0, 255}));  // the hole's square corner is outside its circle
    EXPECT_TRUE(Near(At(rgba, 100, 1000), {0, 255, 0, 255}));
}

TEST_F(MaskRenderTest, CanvasGroupFadesAndLaterSiblingsCover) {
    STILLSHOT_REQUIRE_GL(scene);
    Image& under = Box("under", {360, 640}, {200, 200}, Color::White());
    Image& over = Box("over", {400, 640}, {200, 200}, Color::Red());
    (void)under;
    auto& group = over.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    Frame();
    const auto rgba = Draw();
    EXPECT_TRUE(Near(At(rgba, 280, 640), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(rgba, 400, 640), {255, 128, 128, 255}, 4));  // half red over white
    EXPECT_TRUE(Near(At(rgba, 480, 640), {128, 0, 0, 255}, 4));      // half red over black
}

}  // namespace engine::test
