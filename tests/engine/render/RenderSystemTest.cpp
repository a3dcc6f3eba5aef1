#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

class RenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
        GameObject& eye = scene.CreateGameObject("Camera");
        eye.transform().SetPosition({0, 20, 0});
        eye.transform().SetEulerAngles({90, 0, 0});
        eye.AddComponent<Camera>().orthographic = true;
    }
    Scene scene;
};

// Pooled objects switch their renderers on and off many times between two frames (or with no frame at all, when
// nothing is drawn): each renderer must still be drawn exactly while it is enabled, never twice, never after it left.
TEST_F(RenderSystemTest, RenderersSwitchedOnAndOffBetweenFramesAreDrawnExactlyWhileEnabled) {
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    std::vector<GameObject*> objects;
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 30; ++i) {
        GameObject& object = scene.CreateGameObject("Box");
        object.transform().SetPosition({static_cast<float>(i % 6) - 3, 0, static_cast<float>(i / 6) - 2});
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.castShadows = false;
        objects.push_back(&object);
        renderers.push_back(&renderer);
    }
    for (int round = 0; round < 6; ++round) {
        // a burst of toggles with no frame in between, enough to make the list close its holes on its own
        for (int burst = 0; burst < 40; ++burst) {
            for (int i = 0; i < 10; ++i) objects[static_cast<std::size_t>(i)]->SetActive(burst % 2 == 1);
        }
        for (int burst = 0; burst < 3; ++burst) renderers[12]->SetEnabled(burst % 2 == 0);
        std::size_t active = 0;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const bool on = (static_cast<int>(i) + round) % 3 != 0;
            objects[i]->SetActive(on);
            active += on && renderers[i]->isActiveAndEnabled() ? 1 : 0;
        }
        const FrameData& frame = render.BuildFrame(200, 200);
        ASSERT_EQ(frame.passes.size(), 1u);
        EXPECT_EQ(frame.passes[0].meshes.size(), active) << "round " << round;
        EXPECT_EQ(render.RendererCount(), active);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(renderers[i]->isVisible(), renderers[i]->isActiveAndEnabled()) << "round " << round << " #" << i;
        }
    }
}

// A trail that flies on for many frames keeps only the points of its last `time` seconds, oldest first.
TEST_F(RenderSystemTest, ALongTrailKeepsOnlyItsRecentPoints) {
    GameObject& bullet = scene.CreateGameObject("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = trail.endWidth = 0.0f;
    constexpr float step = 1.0f / 50;
    for (int i = 0; i < 400; ++i) {
        bullet.transform().SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        scene.Frame(step);
        ASSERT_LE(trail.positionCount(), 13) << "frame " << i;
    }
    // 0.25 s at 50 frames a second: the last 12 or 13 positions, the newest being where the bullet is
    EXPECT_GE(trail.positionCount(), 12);
    const Bounds bounds = trail.worldBounds();
    EXPECT_NEAR(bounds.max().z, 0.2f * 399, 1e-3f);
    EXPECT_NEAR(bounds.min().z, 0.2f * static_cast<float>(400 - trail.positionCount()), 1e-3f);
}

}  // namespace
}  // namespace engine
