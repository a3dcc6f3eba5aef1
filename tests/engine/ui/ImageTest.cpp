/*
 * Checks the mesh an image builds for its filled, sliced, rounded and aspect-keeping forms,
 * largely through its total area and the points it covers, so the way it is cut into triangles
 * stays free. These tests set fields and ask for the mesh directly, without running a frame. The
 * last test runs frames instead and watches the mesh version to see when a rebuild happens. Points
 * are local to the image, with the origin at its centre.
 */
#include "UITestSupport.h"

#include <optional>

namespace engine::test {

using ImageTest = UITest;

// A 200 x 100 image (not square, so radial fills show they sweep each quarter in its own proportions).
TEST_F(ImageTest, FillAmountsOfEachMethod) {
    using M = Image::FillMethod;
    struct Case {
        const char* name;
        M method;
        // Its meaning depends on the method: 0 is left and 1 right for horizontal, 0 bottom and 1
        // top for vertical, 0 bottom and 2 top for radial 360.
        int origin;
        bool clockwise;
        float amount;
        float area;                 // fraction of the rect
        std::optional<Vector2> in;  // local points inside and outside the fill
        std::optional<Vector2> out;
    };
    // Radial 360 with 0.125, clockwise from the bottom, fills half of the bottom-left quarter,
    // 2500 of 20000. The quarter is split by its diagonal, y = x / 2: at x -20 that is -10, so y
    // -45 lies below it and is filled; at x -90 it is -45, so y -10 lies above and is not.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.3f, 0.3f, Vector2(-90, 0), Vector2(0, 0)},
        {"horizontal from the right", M::Horizontal, 1, true, 0.3f, 0.3f, Vector2(90, 0), Vector2(-90, 0)},
        {"vertical from the bottom", M::Vertical, 0, true, 0.25f, 0.25f, Vector2(0, -45), Vector2(0, 0)},
        {"vertical from the top", M::Vertical, 1, true, 0.5f, 0.5f, Vector2(0, 25), Vector2(0, -25)},
        {"radial 90 from the bottom-left corner", M::Radial90, 0, true, 0.5f, 0.5f, Vector2(-90, 40), Vector2(90, -40)},
        {"radial 180 from the bottom edge", M::Radial180, 0, true, 0.5f, 0.5f, Vector2(-50, 0), Vector2(50, 0)},
        {"radial 360 from the bottom, clockwise", M::Radial360, 0, true, 0.125f, 0.125f, Vector2(-20, -45),
         Vector2(-90, -10)},
        {"radial 360 from the bottom, counter-clockwise", M::Radial360, 0, false, 0.25f, 0.25f, Vector2(60, -30),
         Vector2(-60, -30)},
        {"radial 360 from the top, three quarters", M::Radial360, 2, true, 0.75f, 0.75f, Vector2(60, 30),
         Vector2(-60, 30)},
        {"radial 360 empty", M::Radial360, 0, true, 0.0f, 0.0f, std::nullopt, Vector2(0, -10)},
        {"radial 360 full", M::Radial360, 0, true, 1.0f, 1.0f, Vector2(-99, 49), std::nullopt},
        {"amount above 1 is full", M::Horizontal, 0, true, 3.0f, 1.0f, Vector2(99, 0), std::nullopt},
    };
    // One image serves all the cases, so each case has to set all four fill fields, or it would
    // inherit the previous one's.
    Image& image = Box("filled", {360, 640}, {200, 100});
    image.type = Image::Type::Filled;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        const VertexHelper& mesh = image.GetMesh();
        EXPECT_NEAR(MeshArea(mesh) / 20000.0f, c.area, 1e-3f) << c.name;
        // An empty fill has no inside point and a full one has no outside point, so those cases
        // leave that check out.
        if (c.in) {
            EXPECT_TRUE(MeshCovers(mesh, *c.in)) << c.name;
        }
        if (c.out) {
            EXPECT_FALSE(MeshCovers(mesh, *c.out)) << c.name;
        }
    }
}

TEST_F(ImageTest, SlicedSpriteKeepsItsCornersAndCanLeaveTheMiddleOut) {
    auto texture = Texture::Create(30, 30, Color::White());
    Image& image = Box("sliced", {360, 640}, {200, 100});
    image.sprite = Sprite::FromTexture(texture, "Frame", Vector4(10));
    image.type = Image::Type::Sliced;
    const VertexHelper& mesh = image.GetMesh();
    // A 3 x 3 grid of quads, two triangles each: 54 indices.
    EXPECT_EQ(mesh.indices().size(), 9u * 6u);
    EXPECT_TRUE(MeshCovers(mesh, {-95, 45}));
    EXPECT_NEAR(MeshArea(mesh), 20000.0f, 0.01f);
    // The corner quad is 10 x 10 at the corner, with the texture's corner.
    bool cornerFound = false;
    // The rect's top-left corner is -100, 50, and the 10 px border puts the inner corner at -90,
    // 40. Stretched along with the rect, the border would be 200 x 10 / 30 = 66.7 wide instead.
    for (const UIVertex& v : mesh.vertices()) {
        if (v.position.x == -90.0f && v.position.y == 40.0f) cornerFound = true;
    }
    EXPECT_TRUE(cornerFound);

    image.fillCenter = false;
    // The middle is the rect less the border on both sides: 200 - 20 by 100 - 20.
    EXPECT_NEAR(MeshArea(image.GetMesh()), 20000.0f - 180.0f * 80.0f, 0.01f);
    // Preferred size of a sliced sprite is its border.
    EXPECT_FLOAT_EQ(image.GetPreferredWidth(), 20.0f);
}

TEST_F(ImageTest, RoundedRectanglePreserveAspectAndNativeSize) {
    Image& rounded = Box("rounded", {360, 640}, {200, 100});
    rounded.cornerRadius = 20;
    const VertexHelper& mesh = rounded.GetMesh();
    // No sprite is assigned, so the texture has to come from the corner radius.
    ASSERT_NE(rounded.mainTexture(), nullptr);
    EXPECT_EQ(mesh.indices().size(), 9u * 6u);
    EXPECT_NEAR(MeshArea(mesh), 20000.0f, 0.01f);

    Image& icon = Box("icon", {360, 300}, {200, 100});
    icon.sprite = Sprite::FromTexture(Texture::Create(50, 100, Color::White()), "Tall");
    icon.preserveAspect = true;
    // The 50 x 100 sprite is limited by the rect's height of 100, so it is drawn 50 wide while the
    // rect stays 200 wide. SetNativeSize then changes the rect itself.
    EXPECT_NEAR(MeshArea(icon.GetMesh()), 50.0f * 100.0f, 0.01f);
    icon.SetNativeSize();
    EXPECT_EQ(icon.rectTransform().size(), Vector2(50, 100));
}

TEST_F(ImageTest, MeshIsRebuiltOnlyWhenSomethingChanged) {
    Image& image = Box("image", {360, 640}, {100, 100});
    Frame();
    // Taken after a first frame, so the initial build does not count as a change.
    const auto version = image.meshVersion();
    Frame(3);
    EXPECT_EQ(image.meshVersion(), version);
    image.color = Color::Red();
    Frame();
    EXPECT_GT(image.meshVersion(), version);
    EXPECT_EQ(image.GetMesh().vertices()[0].color, Color::Red());
    // A new baseline: the resize has to raise the version by itself, not on the strength of the
    // colour change.
    const auto recoloured = image.meshVersion();
    image.rectTransform().SetSizeDelta({150, 100});
    Frame();
    EXPECT_GT(image.meshVersion(), recoloured);
}

}  // namespace engine::test
