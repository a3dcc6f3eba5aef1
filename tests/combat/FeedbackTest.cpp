// What the player sees of a fight besides the models: the HP bars with their trailing fill, the floating numbers,
// the width-filled bar and the follow camera with its shake.

#include "CombatTestSupport.h"
#include "combat/CameraController.h"
#include "combat/CombatScene.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/HPSliderHero.h"
#include "combat/SliderBase.h"
#include "core/GameMaster.h"
#include "core/ui/UISlider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// A canvas at the 720 x 1280 reference, a top-down main camera, and the shipped bars and label.
class FeedbackTest : public CombatTest {
protected:
    // Points the loader at the shipped data and drops cached templates before the screen is built,
    // so the bars and the label come from the real files.
    FeedbackTest() {
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        engine::Templates::Clear();
        canvas = &combat_test::TopDownScreen(scene);
    }
    ~FeedbackTest() override {
        // The pool goes first, because its objects were spawned from the prototypes that the next
        // line drops.
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    template <class T>
    T& FromTemplate(const char* path) {
        // A missing template throws its path, which the test framework reports as a failure,
        // instead of dereferencing null. The component T must sit on the root of the prototype,
        // since the result of GetComponent is used unchecked.
        const engine::GameObject* prototype = engine::Templates::Get(path);
        if (!prototype) throw std::runtime_error(path);
        return *ObjectPool::Spawn(*prototype, canvas).GetComponent<T>();
    }

    engine::RectTransform* canvas = nullptr;
};

TEST_F(FeedbackTest, TheHealthFillIsCurrentOverTheMaximumClamped) {
    struct Case {
        int maxHp, currentHp;
        float fill;
    };
    // Health above the maximum fills to 1 and negative health to 0. A maximum of 0 gives an empty
    // bar whatever the health is, so the division is never left to produce infinity or NaN.
    const Case cases[] = {{100, 50, 0.5f}, {100, 100, 1}, {100, 150, 1}, {100, -5, 0}, {0, 0, 0}, {0, 10, 0}};
    HPSliderBase& bar = FromTemplate<HPSliderBase>("WorldUIPrefab/HPSliderMonster");
    for (const Case& c : cases) {
        bar.UpdateHp(c.maxHp, c.currentHp);
        EXPECT_FLOAT_EQ(bar.fillBarHealth->value(), c.fill) << c.currentHp << " of " << c.maxHp;
    }
}

TEST_F(FeedbackTest, TheBehindFillTrailsAtHalfABarPerSecondBothWays) {
    HPSliderBase& bar = FromTemplate<HPSliderBase>("WorldUIPrefab/HPSliderMonster");
    bar.UpdateHp(100, 100);
    Frames();
    EXPECT_FLOAT_EQ(bar.fillBarBehind->value(), 1);

    // The health fill jumps to 0.4 while the behind fill leaves 1 at 0.5 per second: after 0.5 s
    // it is at 0.75. The next 60 frames would allow another 0.5, but it stops on reaching 0.4.
    bar.UpdateHp(100, 40);  // a hit
    Frames(30);             // 0.5 s
    EXPECT_NEAR(bar.fillBarBehind->value(), 0.75f, 0.01f);
    Frames(60);
    EXPECT_FLOAT_EQ(bar.fillBarBehind->value(), 0.4f);

    bar.UpdateHp(100, 90);  // a heal lifts the health above the behind fill: it climbs at the same rate
    Frames(30);
    // Climbing from 0.4 for half a second adds 0.25, which gives 0.65.
    EXPECT_NEAR(bar.fillBarBehind->value(), 0.65f, 0.01f);
    Frames(60);
    EXPECT_FLOAT_EQ(bar.fillBarBehind->value(), 0.9f);

    // the trail stands still while the game is paused
    bar.UpdateHp(100, 0);
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(bar.fillBarBehind->value(), 0.9f);
}

TEST_F(FeedbackTest, ABarFollowsItsTargetOnTheReferenceUi) {
    TestEntity& monster = Entity("Monster", {2, 0, 1});
    HPSliderBase& bar = FromTemplate<HPSliderBase>("WorldUIPrefab/HPSliderMonster");
    bar.InitUI(monster.transform());
    Frames();
    EXPECT_EQ(bar.rect->anchoredPosition(), GameMaster::WorldToScreenPoint({2, 0, 1}));
    // 360 is the middle of the 720-wide reference, so a monster at x = 2 has its bar in the right
    // half and one at x = -2 in the left half.
    EXPECT_GT(bar.rect->anchoredPosition().x, 360);
    monster.transform().SetPosition({-2, 0, 1});
    Frames();
    EXPECT_LT(bar.rect->anchoredPosition().x, 360);
}

TEST_F(FeedbackTest, TheHeroBarShowsItsHealthAsAWholeNumber) {
    TestEntity& hero = Entity("Hero", {0, 0, 0}, 612.75f, "Player");
    hero.stats.hp.baseValue = 1000;
    HPSliderHero& bar = FromTemplate<HPSliderHero>("WorldUIPrefab/HPSliderHero");
    hero.sliderBase = &bar;
    hero.UpdateHp();
    // The fraction is cut, not rounded, since 612.75 would round to 613. The bar takes whole
    // numbers, so the fill is 612 / 1000 as well, and the tolerance of 1e-4 is tight enough to
    // tell it from 0.61275.
    EXPECT_EQ(bar.labelHealth->text, "612");
    EXPECT_NEAR(bar.fillBarHealth->value(), 0.612f, 1e-4f);
}

TEST_F(FeedbackTest, AFloatingNumberDriftsFadesAndGoesBackToItsPool) {
    HPChangeLabel& label = FromTemplate<HPChangeLabel>("WorldUIPrefab/HPChangeLabel");
    label.Init("125", engine::Color::Red());
    EXPECT_EQ(label.label->text, "125");
    engine::Transform& text = label.label->transform();
    EXPECT_EQ(text.localScale(), engine::Vector3(0.5f, 0.5f, 1));
    const engine::Vector3 placed = label.transform().localPosition();
    // Init picks the end point at random, so only its range can be checked. The inner text travels
    // towards it; the label's root does not move.
    EXPECT_GE(label.target.x, -50);
    EXPECT_LE(label.target.x, 50);
    EXPECT_GE(label.target.y, 10);
    EXPECT_LE(label.target.y, 50);

    Frames(12);  // 0.2 s of its 0.8
    EXPECT_EQ(label.label->color.r, 1);
    EXPECT_FLOAT_EQ(label.label->color.a, 1);
    const engine::Vector3 early = text.localPosition();
    EXPECT_GT(glm::length(early), 0);
    // 42 frames have run by now. The text has to be closer to its end point than it was after 12
    // frames, and to have grown from 0.5 to more than 1.2.
    Frames(30);  // 0.7 s: fading, nearly at its end point and size
    EXPECT_LT(label.label->color.a, 0.5f);
    EXPECT_LT(glm::length(text.localPosition() - label.target), glm::length(early - label.target));
    EXPECT_GT(text.localScale().x, 1.2f);
    EXPECT_EQ(label.transform().localPosition(), placed);  // the number itself stays where the HUD put it
    // Brings the total to 50 frames, about 0.83 s, just past the lifetime of 0.8 s. A pooled
    // object that has been given back is inactive, not destroyed.
    Frames(8);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

TEST_F(FeedbackTest, AWidthBarShowsItsMinimumOnceAnythingShowsAndNothingAtZero) {
    engine::RectTransform& back = engine::RectTransform::Create("Bar", canvas);
    engine::RectTransform& fill = engine::RectTransform::Create("Fill", &back);
    // Pinned to the left edge and stretched only vertically, so the fill's width is its size delta
    // alone and does not depend on the parent's width.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetSizeDelta({0, 0});
    SliderBase& bar = back.gameObject().AddComponent<SliderBase>();
    bar.slider = &fill;
    bar.sliderMinWidth = 20;
    bar.sliderMaxWidth = 300;
    struct Case {
        float value, width, fill;
    };
    // 0.01 of 300 would be 3 wide, so the minimum of 20 applies and Fill reads back 20 / 300, not
    // the 0.01 that was set. Zero and negative values skip the minimum and give 0; values above 1
    // stop at 300.
    const Case cases[] = {{0.01f, 20, 20 / 300.0f}, {0, 0, 0}, {0.5f, 150, 0.5f}, {1, 300, 1}, {2, 300, 1}, {-1, 0, 0}};
    for (const Case& c : cases) {
        bar.SetFill(c.value);
        Frames();
        EXPECT_FLOAT_EQ(fill.rect().width, c.width) << c.value;
        EXPECT_FLOAT_EQ(bar.Fill(), c.fill) << c.value;
    }
    // Fill divides by the maximum width, so a maximum of 0 has to be answered with 0.
    bar.sliderMaxWidth = 0;
    EXPECT_EQ(bar.Fill(), 0);
}

// The camera rig the game scene builds around the main camera.
class CameraTest : public FeedbackTest {
protected:
    CameraTest() {
        BuildCombatScene(scene);
        // Building the scene is what registers the rig, so the lookup has to come after it. The
        // camera from the base fixture must already exist by then.
        controller = GameMaster::cameraController.Get();
        Frames();  // Start: the camera is fitted
    }
    [[nodiscard]] engine::Camera& Lens() const { return *controller->mainCamera; }
    CameraController* controller = nullptr;
};

TEST_F(CameraTest, TheRigRegistersItselfAndShowsTheRoomsWidthAtNineBySixteen) {
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->mainCamera);
    EXPECT_TRUE(Lens().orthographic);
    EXPECT_NEAR(Lens().aspect(), 9.0f / 16.0f, 1e-4f);
    EXPECT_NEAR(Lens().orthographicSize, 5.4f, 1e-4f);
    // The two transforms have separate jobs: the parent follows the target, and the lens moves in
    // local space to shake. That way a shake never disturbs the followed position.
    EXPECT_EQ(Lens().transform().parent(), &controller->transform());
}

TEST_F(CameraTest, ItFollowsItsTargetForwardAndBackOnly) {
    TestEntity& hero = Entity("Hero", {3, 0, 8}, 100, "Player");
    controller->SetTarget(&hero.transform());
    const engine::Vector3 before = controller->transform().position();
    Frames();
    const engine::Vector3 after = controller->transform().position();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    // The rig stays 7 behind its target, so a hero at z = 8 puts it at 1. The hero's x of 3 is
    // ignored.
    EXPECT_FLOAT_EQ(after.z, 8 - 7);
}

TEST_F(CameraTest, TwoShakesInAnEighthOfASecondShakeOnceAndAPauseHoldsTheCamera) {
    controller->Shake(0.05f);
    const float began = controller->shakeTime;
    // Three frames are 0.05 s, well inside the 0.125 s a shake lasts, so the second call finds one
    // running and changes neither its start time nor its strength.
    Frames(3);
    controller->Shake(0.5f);  // ignored: one is running
    EXPECT_EQ(controller->shakeTime, began);
    EXPECT_EQ(controller->shakeAmount, 0.05f);
    EXPECT_LE(glm::length(Lens().transform().localPosition()), 0.05f + 1e-5f);

    engine::Time::SetTimeScale(0);
    const engine::Vector3 held = Lens().transform().localPosition();
    // Twenty frames are a third of a second of real time, longer than a whole shake. It is still
    // running afterwards, because its clock is game time.
    Frames(20);
    EXPECT_EQ(Lens().transform().localPosition(), held);
    EXPECT_TRUE(controller->shaking);

    engine::Time::SetTimeScale(1);
    // With the three frames before the pause this makes 11, about 0.18 s. The end of the shake has
    // to put the lens back at exactly zero, or offsets would remain between shakes.
    Frames(8);  // past 0.125 s of game time
    EXPECT_FALSE(controller->shaking);
    EXPECT_EQ(Lens().transform().localPosition(), engine::Vector3(0.0f));
    controller->Shake(0.2f);  // a new one may start now
    EXPECT_TRUE(controller->shaking);
    EXPECT_EQ(controller->shakeAmount, 0.2f);
}

}  // namespace
