/*
 * Builds a chest skeleton from inline JSON and checks it at three levels: pose values, generated
 * triangles and a saved picture. The fixture registers the JSON under an asset name, and each
 * SkeletonGraphic looks its data up by that name, then takes a skin and an animation. scene.Frame
 * advances the animation, after which bones, slots and events are compared with the keys in the
 * JSON. Changing a key, a size or the slot order in the JSON therefore means changing the expected
 * numbers too.
 */
#include "engine/animation/AnimationComponents.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

// The animated chest: a base, a lid on its own bone, a lock and a glow that shows when it opens.
const char* kChest = R"({
  "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "y": 70 },
             { "name": "lid", "parent": "body", "x": -100, "y": 55 } ],
  "slots": [ { "name": "shadow", "bone": "root", "attachment": "shadow" },
             { "name": "glow", "bone": "body", "color": "#FFFFFF00", "attachment": "glow" },
             { "name": "base", "bone": "body", "attachment": "base" },
             { "name": "band", "bone": "body", "attachment": "band" },
             { "name": "lid", "bone": "lid", "attachment": "lid" },
             { "name": "lock", "bone": "body", "attachment": "lock" } ],
  "skins": {
    "default": { "shadow": { "shadow": { "type": "ellipse", "width": 250, "height": 36, "color": "#00000040" } },
                 "glow": { "glow": { "type": "ellipse", "y": 60, "width": 260, "height": 200, "color": "#FFF3B0" } },
                 "lock": { "lock": { "type": "rect", "y": 50, "width": 34, "height": 40, "corner": 6,
                                     "color": "#FFD54A", "colorBottom": "#E0A020" } } },
    "SilverChest": { "base": { "base": { "type": "rect", "width": 220, "height": 110, "corner": 14,
                                         "color": "#C9D3DD", "colorBottom": "#8896A6" } },
                     "band": { "band": { "type": "rect", "y": 10, "width": 228, "height": 18, "corner": 4, "color": "#6B7888" } },
                     "lid": { "lid": { "type": "rect", "x": 100, "y": 22, "width": 224, "height": 60, "corner": 18,
                                       "color": "#DCE4EC", "colorBottom": "#A5B2C0" } } },
    "GoldenChest": { "base": { "base": { "type": "rect", "width": 220, "height": 110, "corner": 14,
                                         "color": "#F2B33D", "colorBottom": "#B9741C" } },
                     "band": { "band": { "type": "rect", "y": 10, "width": 228, "height": 18, "corner": 4, "color": "#8A4E12" } },
                     "lid": { "lid": { "type": "rect", "x": 100, "y": 22, "width": 224, "height": 60, "corner": 18,
                                       "color": "#FFD36B", "colorBottom": "#D8922A" } } } },
  "animations": {
    "Shake": { "duration": 0.6, "bones": { "body": { "rotate": [[0, 0], [0.1, 4], [0.2, -4], [0.3, 3], [0.4, -3], [0.6, 0]] } } },
    "Open": { "duration": 0.8,
      "bones": { "lid": { "rotate": [[0, 0], [0.3, 0], [0.5, 38]], "y": [[0, 0], [0.3, 8], [0.5, 4]] },
                 "body": { "scaleY": [[0, 1], [0.2, 0.9], [0.35, 1.05], [0.5, 1]] } },
      "slots": { "glow": { "color": [[0.3, "#FFFFFF00"], [0.6, "#FFFFFFCC"]] },
                 "lock": { "attachment": [[0.3, null]] } },
      "events": [ { "time": 0.45, "name": "Callback" } ] } }
})";

// Counts the "Callback" event, which the Open animation fires at 0.45 s. It sits on the same
// object as the graphic, where the event is delivered.
class OpenLog : public Behaviour, public AnimationEventReceiver {
public:
    int opened = 0;
    void OnAnimationEvent(const AnimationEvent& e) override {
        if (e.functionName == "Callback") ++opened;
    }
};

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterAnimationComponents();
        SkeletonData::Add("Skeletons/TestChest", nlohmann::json::parse(kChest));
        GameObject& object = scene.CreateGameObject("Chest");
        log = &object.AddComponent<OpenLog>();
        chest = &object.AddComponent<SkeletonGraphic>();
        chest->skeletonDataAsset = "Skeletons/TestChest";
        chest->initialSkinName = "SilverChest";
    }
    // The skeleton was added to a store shared beyond this fixture, so it is dropped again to keep
    // later tests from finding it.
    void TearDown() override { SkeletonData::ClearCache(); }
    // Steps in frames of 0.01 s. Adding 0.5 rounds to the nearest count, since a quotient such as
    // 0.1f / 0.01f may land just below 10 and lose a frame when cut to an int.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.01f + 0.5f); ++i) scene.Frame(0.01f);
    }
    Scene scene;
    OpenLog* log = nullptr;
    SkeletonGraphic* chest = nullptr;
};

// A graphic whose skeleton asset is missing sets up, plays and draws nothing, and tries the asset once.
TEST_F(SkeletonTest, AMissingSkeletonAssetLeavesTheGraphicEmpty) {
    GameObject& object = scene.CreateGameObject("Missing");
    auto& missing = object.AddComponent<SkeletonGraphic>();
    missing.skeletonDataAsset = "Skeletons/NoSuchSkeleton";
    missing.startingAnimation = "Idle";
    // Called before any frame has run, so it must cope with a graphic that has no data yet.
    missing.SetToSetupPose();
    EXPECT_EQ(missing.skeletonData(), nullptr);
    EXPECT_FALSE(missing.SetSkin("SilverChest"));
    EXPECT_FALSE(missing.SetAnimation(0, "Idle", true));
    Run(0.1f);
    missing.skeletonDataAsset = "Skeletons/TestChest";  // another asset is tried
    EXPECT_NE(missing.skeletonData(), nullptr);
}

TEST_F(SkeletonTest, SkinsSetUpPoseAnimationsAndTheOpeningEvent) {
    ASSERT_NE(chest->skeletonData(), nullptr);
    EXPECT_EQ(chest->skinName(), "SilverChest");
    // An unknown skin is refused and the current one stays on.
    EXPECT_FALSE(chest->SetSkin("BronzeChest"));
    EXPECT_EQ(chest->skinName(), "SilverChest");
    ASSERT_TRUE(chest->SetSkin("GoldenChest"));

    ASSERT_TRUE(chest->SetAnimation(0, "Open", false));
    // At 0.5 s the lid has reached its 38 degree key, the lock's attachment was cleared at 0.3 s,
    // and the event at 0.45 s has passed. The glow's alpha is two thirds of the way from 0 to
    // 0xCC, about 0.53.
    Run(0.5f);
    EXPECT_NEAR(chest->BoneRotation("lid"), 38.0f, 0.5f);
    EXPECT_EQ(chest->SlotAttachment("lock"), "");  // the lock falls away
    EXPECT_GT(chest->SlotColor("glow").a, 0.3f);
    EXPECT_EQ(log->opened, 1);
    // 1 s in all, beyond the 0.8 s duration: a track that does not loop is complete and does not
    // send its event again.
    Run(0.5f);
    EXPECT_TRUE(chest->IsComplete(0));
    EXPECT_EQ(log->opened, 1);

    // Showing it again: slots back to the set-up pose, refreshed at once, shaking in a loop.
    chest->SetSlotsToSetupPose();
    chest->ClearTracks();
    chest->SetAnimation(0, "Shake", true);
    // Applies the new pose without waiting for a frame, so the checks below see Shake at time 0.
    // Shake has no keys for the lid, the lock or the glow, so these must show their set-up values
    // and nothing left over from Open.
    chest->Refresh();
    EXPECT_EQ(chest->SlotAttachment("lock"), "lock");
    EXPECT_FLOAT_EQ(chest->SlotColor("glow").a, 0.0f);
    EXPECT_NEAR(chest->BoneRotation("lid"), 0.0f, 1e-4f);
    Run(0.1f);
    EXPECT_NEAR(chest->BoneRotation("body"), 4.0f, 0.1f);
    // The lid hangs from the body at (-100, 55), so turning the body by 4 degrees moves it to x =
    // -100 cos 4 - 55 sin 4, about -103.6. The parents add no x of their own.
    EXPECT_NEAR(chest->BonePosition("lid").x, -100.0f * std::cos(4 * math::deg2Rad) - 55 * std::sin(4 * math::deg2Rad),
                0.1f);
}

TEST_F(SkeletonTest, DrawsTintedShapesInSlotOrder) {
    DrawList2D list;
    list.Reset(720, 1280);
    const Matrix4x4 toScreen = glm::translate(Matrix4x4(1.0f), Vector3(360, 400, 0));
    // With the graphic's own colour white, only the tint passed to Draw2D changes the shapes.
    chest->color = {1, 1, 1, 1};
    chest->Draw2D(list, toScreen, Color(0.5f, 0.5f, 0.5f, 1.0f));
    ASSERT_FALSE(list.IsEmpty());
    // The glow starts transparent: shadow, base, band, lid and lock are drawn.
    EXPECT_EQ(list.indices().size() / 3, 40u + 24u + 24u + 24u + 24u);
    // The shadow's centre vertex sits at the view's origin moved to the screen, tinted.
    EXPECT_EQ(list.vertices().front().position, Vector2(360, 400));
    // The shadow's colour is #00000040, and 0x40 is 64. The tint's alpha is 1, so it leaves this
    // as it is.
    EXPECT_NEAR(list.vertices().front().color.a, 64 / 255.0f, 1e-6f);
    for (const Vertex2D& v : list.vertices()) EXPECT_LE(v.color.r, 0.5f + 1e-6f);  // the tint halves every colour
}

// A canvas that draws one view at the middle of the screen.
class ViewCanvas : public Canvas2DSource {
public:
    // Keeps only a reference to the view, which must outlive the canvas.
    ViewCanvas(Drawable2D& view, Vector2 at, bool background) : view_(view), at_(at), background_(background) {}
    Camera* canvasCamera() const override { return nullptr; }
    void BuildDrawList(DrawList2D& list) override {
        // The opaque rectangle covers the whole target, so of several canvases only the one drawn
        // first should ask for it, or it would hide the others.
        if (background_) {
            list.AddRect({0, 0, static_cast<float>(list.targetWidth()), static_cast<float>(list.targetHeight())},
                         Color(0.16f, 0.2f, 0.32f, 1));
        }
        view_.Draw2D(list, glm::translate(Matrix4x4(1.0f), Vector3(at_, 0)), Color::White());
    }

private:
    Drawable2D& view_;
    Vector2 at_;
    bool background_;
};

TEST_F(SkeletonTest, ChestPicture) {
    std::string why;
    // Without a GL context or back-end the test is skipped, not failed, so the suite still runs on
    // machines that cannot draw.
    if (!SharedOffscreenContext(&why)) GTEST_SKIP() << "no offscreen GL: " << why;
    auto device = CreateGlRenderDevice(&why);
    if (!device) GTEST_SKIP() << "no GL back-end: " << why;
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    render.SetDevice(std::move(device));
    GameObject& second = scene.CreateGameObject("Golden");
    auto& golden = second.AddComponent<SkeletonGraphic>();
    golden.skeletonDataAsset = "Skeletons/TestChest";
    golden.initialSkinName = "GoldenChest";
    golden.SetAnimation(0, "Open", false);
    // 0.7 s is past the last key of Open at 0.6 s, so the golden chest stands open with its full
    // glow. The silver one has no animation and stays closed.
    Run(0.7f);
    // In a picture 720 wide, x = 180 and x = 540 are the middles of the left and right halves.
    ViewCanvas silverView(*chest, {180, 120}, true), goldenView(golden, {540, 120}, false);
    render.AddCanvas(silverView);
    render.AddCanvas(goldenView);
    const auto path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "animation" / "chests.png";
    // Only the saving is checked; the picture itself is for looking at.
    EXPECT_TRUE(SaveScreenshot(scene, 720, 400, path));
    // The canvases are locals, while the render system lives on with the scene, so they are taken
    // out before they go out of scope.
    render.RemoveCanvas(silverView);
    render.RemoveCanvas(goldenView);
}

}  // namespace
}  // namespace engine
