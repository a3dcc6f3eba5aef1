/*
 * Drives sliders, toggles, a mesh effect, the draw list and screen-to-rect conversion in a live
 * scene and compares them with hand-worked numbers. Two small components serve the tests: one
 * rewrites a graphic's vertices, the other draws its own square and records the matrix and tint it
 * was given. Where a test sends touches or reads drawn output, it first runs a UI update or a
 * whole frame, then acts and checks. Touches are given as canvas points.
 */
#include "UITestSupport.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::test {

namespace {

// Moves the top edge of its graphic sideways (a skew), as the game's skew effect does.
class TopShift : public BaseMeshEffect {
public:
    float shift = 0;
    // Works on a triangle stream: finds the highest y, shifts the vertices that have it, and
    // writes the stream back in place of the old mesh.
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // An empty stream has no first vertex to start the search from.
        if (stream.empty()) return;
        float top = stream[0].position.y;
        for (const UIVertex& v : stream) top = std::max(top, v.position.y);
        for (UIVertex& v : stream) {
            // The exact comparison works because top was copied from one of these same values, not
            // calculated.
            if (v.position.y == top) v.position.x += shift;
        }
        // Without this the moved triangles would be added to the original ones instead of
        // replacing them.
        vh.Clear();
        vh.AddUIVertexTriangleStream(stream);
    }
    // Reports a change once: it compares shift with the value last seen and then stores it. When
    // shift goes from 0 to 10, the first call returns true and the next one false.
    [[nodiscard]] bool ConsumeEffectChange() override {
        const bool changed = shift != seen;
        seen = shift;
        return changed;
    }
    float seen = 0;
};

// Draws one square of its own among the canvas's graphics (as the skeletal animation view does).
class Square : public Behaviour, public Drawable2D {
public:
    Matrix4x4 lastMatrix{1.0f};
    Color lastTint;
    void Draw2D(DrawList2D& list, const Matrix4x4& localToTarget, const Color& tint) override {
        lastMatrix = localToTarget;
        lastTint = tint;
        // Maps the local origin into target space and centres the square there. The size of 10 is
        // in target units, so the matrix moves the square but does not scale it. The alpha comes
        // from the tint, so a fading group shows in the vertices.
        const Vector3 p = math::MultiplyPoint(localToTarget, {0, 0, 0});
        list.AddRect({p.x - 5, p.y - 5, 10, 10}, Color(0, 1, 0, tint.a));
    }
};

}  // namespace

using WidgetTest = UITest;

TEST_F(WidgetTest, SliderClampsRoundsAndStretchesItsFill) {
    RectTransform& track = Child("track", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    RectTransform& fill = Child("fill", &track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    fill.gameObject().AddComponent<Image>();
    track.gameObject().AddComponent<Image>();
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(&fill);
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });

    slider.SetValue(-1);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_TRUE(changes.empty());  // it was 0 already
    slider.SetValue(0.25f);
    // A quarter of the track's 400 units.
    EXPECT_NEAR(fill.size().x, 100.0f, 0.01f);
    slider.SetMaxValue(10);
    // Rounding turns the current 0.25 into 0 and notifies, which is the middle entry in the list
    // checked below. On the range 0 to 10, 6.6 then becomes 7 and the fill is 7 / 10 * 400 = 280.
    slider.SetWholeNumbers(true);
    slider.SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);
    EXPECT_NEAR(fill.size().x, 280.0f, 0.01f);
    // This 2 must be missing from the recorded changes.
    slider.SetValueWithoutNotify(2);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.0f, 7.0f}));  // whole numbers rounded 0.25 down

    // a press on the track sets the value under the finger at once (no drag threshold)
    ui->Update();
    // The track runs from x = 160 to 560, so 460 is 300 / 400 = 0.75 of the way. That is 7.5 on
    // the range 0 to 10, which rounds to 8.
    input->Press(0, {360 + 100, 640});  // three quarters along
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);
    input->Move(0, {360 - 200, 640});
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    input->Release(0, {360 - 200, 640});
}

TEST_F(WidgetTest, TogglesInAGroupAreExclusive) {
    RectTransform& groupRect = Child("group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto& group = groupRect.gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<Image*> checks;
    for (int i = 0; i < 3; ++i) {
        // Centres are 100 apart and the boxes 80 wide, which leaves gaps of 20, so a tap on one
        // centre cannot land on a neighbour.
        Image& box = Box("toggle" + std::to_string(i), {100.0f + 100 * i, 150}, {80, 80}, Color::White(), &groupRect);
        Image& check = Box("check", {40, 40}, {40, 40}, Color::Green(), &box.rectTransform());
        auto& toggle = box.gameObject().AddComponent<Toggle>();
        toggle.graphic = Ref<Graphic>(&check);
        // The state is set before the toggle joins the group, so the group receives one toggle
        // that is on and two that are off.
        toggle.SetIsOn(i == 0);
        toggle.SetGroup(&group);
        toggles.push_back(&toggle);
        checks.push_back(&check);
    }
    ui->Update();
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(checks[1]->tintColor().a, 0.0f);

    // The input driver takes canvas points, so the toggle's position is converted first. The pivot
    // is centred, which makes this the middle of the box.
    const Vector2 second = canvas->ScreenToCanvasPoint(Vector2(toggles[1]->transform().position()));
    input->Tap(second);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_EQ(checks[0]->tintColor().a, 0.0f);
    EXPECT_EQ(checks[1]->tintColor().a, 1.0f);
    input->Tap(second);  // the last one on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    input->Tap(second);
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, MeshEffectReplacesTheVerticesAndRebuildsWhenItChanges) {
    Image& image = Box("skewed", {360, 640}, {100, 50});
    auto& skew = image.gameObject().AddComponent<TopShift>();
    Frame();
    // Read after a frame, so the first build is already counted and the later rise has to come
    // from the new shift.
    const auto version = image.meshVersion();
    skew.shift = 10;
    Frame();
    EXPECT_GT(image.meshVersion(), version);
    bool movedTop = false, keptBottom = false;
    for (const UIVertex& v : image.GetMesh().vertices()) {
        // The box is 100 x 50 about its centre, so its top right corner starts at (50, 25) and
        // moves to (60, 25), while (50, -25) stays.
        movedTop = movedTop || (v.position.y == 25 && v.position.x == 60);
        keptBottom = keptBottom || (v.position.y == -25 && v.position.x == 50);
    }
    EXPECT_TRUE(movedTop);
    EXPECT_TRUE(keptBottom);
}

TEST_F(WidgetTest, DrawListFollowsHierarchyCanvasOrderClipsAndDrawables) {
    Image& first = Box("first", {100, 100}, {50, 50}, Color::Red());
    Image& second = Box("second", {100, 100}, {50, 50}, Color::Blue());
    second.gameObject().SetActive(false);
    Image& clipper = Box("clipper", {400, 400}, {100, 100}, Color(0, 0, 0, 0));
    clipper.gameObject().AddComponent<RectMask2D>();
    // The position counts from the clipper's lower-left corner at (350, 350), so this box is
    // centred at (850, 350), well past the clip's right edge at 450.
    Image& outside = Box("outside", {500, 0}, {20, 20}, Color::White(), &clipper.rectTransform());
    RectTransform& holder = Child("holder", nullptr, {0, 0}, {0, 0}, {600, 600}, {40, 40});
    holder.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    auto& square = holder.gameObject().AddComponent<Square>();
    ui->Update();

    const DrawList2D& list = ui->drawList();
    ASSERT_GE(list.commands().size(), 2u);
    EXPECT_EQ(list.vertices()[0].color, Color::Red());  // first in hierarchy, first drawn
    EXPECT_TRUE(outside.IsCulled());                    // wholly outside its clip: not drawn
    EXPECT_EQ(first.depth(), 0);
    // An inactive graphic has no place in the draw order and reports -1.
    EXPECT_EQ(second.depth(), -1);
    EXPECT_NEAR(square.lastTint.a, 0.5f, 1e-5f);
    EXPECT_NEAR(math::MultiplyPoint(square.lastMatrix, {0, 0, 0}).x, 600.0f, 0.01f);
    EXPECT_EQ(list.vertices().back().color, Color(0, 1, 0, 0.5f));  // the drawable came last, as it sits last

    // a renderer target twice the screen gets the same picture, twice as large
    DrawList2D big;
    big.Reset(1440, 2560);
    // This draws the square again and overwrites its lastMatrix with the doubled one, so the check
    // for 600 has to come before it.
    ui->BuildDrawList(big);
    EXPECT_NEAR(big.vertices()[0].position.x, list.vertices()[0].position.x * 2, 0.01f);
}

TEST_F(WidgetTest, ScreenPointToLocalPointThroughARotatedScaledRect) {
    RectTransform& pad = Child("pad", nullptr, {0, 0}, {0, 0}, {200, 300}, {200, 200});
    pad.SetLocalEulerAngles({0, 0, 90});
    pad.SetLocalScale({2, 2, 1});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(pad, canvas->CanvasToScreenPoint({200, 340}),
                                                                         nullptr, local));
    // 40 units up on screen is 20 local units along the rect's x after a quarter turn and a double scale
    EXPECT_NEAR(local.x, 20.0f, 0.01f);
    EXPECT_NEAR(local.y, 0.0f, 0.01f);
    // Half of 200, doubled by the scale, reaches 200 units from the centre at y = 300. The edge is
    // therefore at 500, with 490 inside and 510 outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(pad, canvas->CanvasToScreenPoint({200, 490})));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(pad, canvas->CanvasToScreenPoint({200, 510})));
}

}  // namespace engine::test
