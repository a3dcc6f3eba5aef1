#include "core/ui/UISkew.h"

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using V = engine::Vector2;

// A graphic whose mesh is one quad over a box that may differ from its rectangle (as a text's glyphs do).
struct BoxGraphic : engine::Graphic {
    engine::Rect box{-50, -25, 100, 50};
    void OnPopulateMesh(engine::VertexHelper& vh) override {
        vh.Clear();
        const auto v = [](float x, float y) { return engine::UIVertex{{x, y, 0}, engine::Color::White(), {0, 0}}; };
        vh.AddQuad(v(box.xMin(), box.yMin()), v(box.xMin(), box.yMax()), v(box.xMax(), box.yMax()),
                   v(box.xMax(), box.yMin()));
    }
};

class UISkewTest : public ::testing::Test {
protected:
    UISkewTest() {
        engine::RectTransform& rect = engine::RectTransform::Create("Skewed");
        rect.SetSizeDelta({100, 50});  // rect (-50, -25) .. (50, 25)
        graphic = &rect.gameObject().AddComponent<BoxGraphic>();
        skew = &rect.gameObject().AddComponent<UISkew>();
    }

    void SetOffsets(V lowerLeft, V upperLeft, V upperRight, V lowerRight) {
        skew->SetLowerLeftOffset(lowerLeft);
        skew->SetUpperLeftOffset(upperLeft);
        skew->SetUpperRightOffset(upperRight);
        skew->SetLowerRightOffset(lowerRight);
    }

    // Where the mesh puts each corner of the box: bottom-left, top-left, top-right, bottom-right (offsets stay
    // small, so every vertex keeps its side of the box's centre).
    std::array<V, 4> Corners() {
        std::array<V, 4> corners{};
        const V centre = graphic->box.center();
        for (const engine::UIVertex& vertex : graphic->GetMesh().vertices()) {
            const bool left = vertex.position.x < centre.x;
            const bool top = vertex.position.y > centre.y;
            corners[left ? (top ? 1 : 0) : (top ? 2 : 3)] = {vertex.position.x, vertex.position.y};
        }
        return corners;
    }

    engine::Scene scene;
    BoxGraphic* graphic = nullptr;
    UISkew* skew = nullptr;
};

TEST_F(UISkewTest, EachCornerMovesByItsOwnOffset) {
    const std::array<V, 4> rest{V(-50, -25), V(-50, 25), V(50, 25), V(50, -25)};
    for (int corner = 0; corner < 4; ++corner) {
        std::array<V, 4> offsets{V(0), V(0), V(0), V(0)};
        offsets[static_cast<std::size_t>(corner)] = V(3, 4);
        SetOffsets(offsets[0], offsets[1], offsets[2], offsets[3]);
        const auto corners = Corners();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(corners[i], rest[i] + offsets[i]) << "offset at corner " << corner << ", corner " << i;
        }
    }
}

TEST_F(UISkewTest, UpperLeftOffsetAloneLeavesTheBottomRightInPlace) {
    skew->SetUpperLeftOffset({10, 0});
    const auto corners = Corners();
    EXPECT_EQ(corners[1], V(-40, 25));
    EXPECT_EQ(corners[3], V(50, -25));
    // halfway along the top edge the offset is halved; at the centre it is a quarter
    const engine::Rect box{-50, -25, 100, 50};
    EXPECT_EQ(skew->OffsetAt({0, 25}, box), V(5, 0));
    EXPECT_EQ(skew->OffsetAt({0, 0}, box), V(2.5f, 0));
}

TEST_F(UISkewTest, TextAreaUsesTheVerticesAndFullRectTheWidget) {
    graphic->box = {-20, -10, 40, 20};  // glyphs inside a larger rectangle
    skew->SetUpperRightOffset({4, 0});
    skew->skewMode = UISkew::SkewMode::TextArea;
    graphic->SetVerticesDirty();
    EXPECT_EQ(Corners()[2], V(24, 10));  // the glyph box's own corner takes the whole offset

    skew->skewMode = UISkew::SkewMode::FullRect;
    graphic->SetVerticesDirty();
    // in the widget's rectangle (-50..50, -25..25) the glyph corner lies at u = 0.3, t = 0.7
    const V moved = Corners()[2];
    EXPECT_NEAR(moved.x, 20 + 4 * 0.7f * 0.7f, 1e-4f);
    EXPECT_EQ(moved.y, 10);
}

TEST_F(UISkewTest, FlatMeshStaysFinite) {
    graphic->box = {-20, 5, 40, 0};  // every vertex on one line
    SetOffsets({1, 1}, {2, 2}, {3, 3}, {4, 4});
    graphic->SetVerticesDirty();
    for (const engine::UIVertex& vertex : graphic->GetMesh().vertices()) {
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    }
}

TEST_F(UISkewTest, DisabledEffectLeavesTheMesh) {
    skew->SetUpperLeftOffset({10, 10});
    skew->SetEnabled(false);
    EXPECT_EQ(Corners()[1], V(-50, 25));
}

}  // namespace
