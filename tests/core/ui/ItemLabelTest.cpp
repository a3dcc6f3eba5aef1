/*
 * Checks a pooled label that follows an object in the world and goes back to its pool when that
 * object is gone. The fixture looks straight down on the origin, registers a label template and
 * spawns one label from it onto the canvas. InitUI gives the label its target and text; from then
 * on the frames move it or park it, and an inactive label object is what the tests read as parked.
 */
#include "core/ui/ItemLabel.h"

#include "WidgetTestSupport.h"
#include "core/CoreComponents.h"
#include "core/GameMaster.h"
#include "core/ObjectPool.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

namespace {

using testing_support::WidgetTest;

// A top-down main camera over the origin and a pooled label on the canvas.
class ItemLabelTest : public WidgetTest {
protected:
    ItemLabelTest() {
        // Pools outlive a single test, so they are emptied before the first spawn here and again
        // in the destructor.
        ObjectPool::DestroyAll();
        engine::GameObject& camera = scene.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition({0, 20, 0});
        camera.transform().SetEulerAngles({90, 0, 0});
        camera.AddComponent<engine::Camera>();
        scene.CreateGameObject("GameMaster").AddComponent<GameMaster>();

        // The template names its components by type, so the types are registered before it is
        // built and spawned.
        RegisterCoreComponents();
        RegisterCoreUIComponents();
        const engine::GameObject& prototype =
            engine::Templates::Add("WorldUIPrefab/ItemLabel", nlohmann::json::parse(R"({
            "name": "ItemLabel", "layer": "UI",
            "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 40]},
            "components": [{"type": "ItemLabel"}],
            "children": [{"name": "Text", "transform": {"type": "RectTransform", "sizeDelta": [200, 40]},
                          "components": [{"type": "Text", "fontSize": 24}]}]
        })"));
        labelTemplate = &prototype;
        label = ObjectPool::Spawn(prototype, canvasRect).GetComponent<ItemLabel>();
        item = &scene.CreateGameObject("Coin");
    }
    ~ItemLabelTest() override {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    [[nodiscard]] bool Parked() const { return !label->gameObject().activeSelf(); }

    const engine::GameObject* labelTemplate = nullptr;
    ItemLabel* label = nullptr;
    engine::GameObject* item = nullptr;
};

// The origin lies at the middle of the 720 wide canvas, hence x = 360. The label aims at a point
// shifted along world z by its raise, which this camera shows as further up the screen, hence y
// above 640.
TEST_F(ItemLabelTest, FollowsItsTargetOnTheReferenceUi) {
    label->InitUI(item->transform(), nullptr, "Sword");
    EXPECT_EQ(label->label->text, "Sword");
    Frames();
    const engine::Vector2 atOrigin = label->rect->anchoredPosition();
    EXPECT_NEAR(atOrigin.x, 360, 0.01f);
    EXPECT_GT(atOrigin.y, 640);  // raised up the screen
    EXPECT_EQ(atOrigin, GameMaster::WorldToScreenPoint({0, 0, ItemLabel::raise}));

    item->transform().SetPosition({2, 0, 0});
    Frames();
    EXPECT_GT(label->rect->anchoredPosition().x, 360);
    EXPECT_FALSE(Parked());
}

// Losing the target has two forms: the item is switched off, or it is destroyed. The address check
// between them proves that the second half reuses the parked label rather than a new one.
TEST_F(ItemLabelTest, ParksWhenItsTargetIsPickedUpOrDestroyed) {
    label->InitUI(item->transform(), nullptr, "Coin");
    Frames();
    item->SetActive(false);
    Frames();
    EXPECT_TRUE(Parked());

    // taken again from its pool for the next drop
    ASSERT_EQ(&ObjectPool::Spawn(*labelTemplate, canvasRect), &label->gameObject());
    engine::GameObject& other = scene.CreateGameObject("Heart");
    label->InitUI(other.transform(), nullptr, "Heart");
    Frames();
    EXPECT_FALSE(Parked());
    scene.Destroy(other);
    // Destroy takes effect within a frame, not at the call, so two frames are run before the label
    // is expected to be parked.
    Frames(2);
    EXPECT_TRUE(Parked());
}

// A label that never had a target stays active, unlike one that lost its target. The last position
// is read before another frame runs, since an enabled label would then start following.
TEST_F(ItemLabelTest, StandsStillWithoutATargetAndWhileParked) {
    Frames(3);
    EXPECT_FALSE(Parked());
    EXPECT_EQ(label->rect.Get(), nullptr);
    label->InitUI(item->transform(), nullptr, "Coin");
    label->gameObject().SetActive(false);
    item->transform().SetPosition({3, 0, 0});
    Frames();
    label->gameObject().SetActive(true);
    EXPECT_NEAR(label->rect->anchoredPosition().x, 0, 0.01f);  // it did not move while disabled
}

}  // namespace
