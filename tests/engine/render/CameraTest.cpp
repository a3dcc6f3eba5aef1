/*
 * Checks camera projection against values worked out by hand, then runs it backwards. Each table
 * row places a camera in a new scene, projects a world point to viewport and screen coordinates,
 * and requires the inverse point and the picking ray to lead back to the same world point. A
 * separate test covers the aspect ratio, the order of cameras and the choice of the main one.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct ProjectionCase {
    const char* name;
    bool orthographic;
    Vector3 position;
    Vector3 euler;
    Vector2Int screen;
    Vector3 world;
    // Here x and y run from 0 to 1 across the screen, and z is the distance along the camera's
    // forward axis.
    Vector3 viewport;  // expected
};

// gtest finds this overload by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

// Hand-worked cases: 90 degree perspective (half-extent at distance d is d), orthographic size 5.
const ProjectionCase kCases[] = {
    {"centre ahead", false, {0, 0, 0}, {0, 0, 0}, {100, 100}, {0, 0, 10}, {0.5f, 0.5f, 10}},
    {"right edge", false, {0, 0, 0}, {0, 0, 0}, {100, 100}, {10, 0, 10}, {1.0f, 0.5f, 10}},
    {"quarter up", false, {0, 0, 0}, {0, 0, 0}, {100, 100}, {0, 5, 10}, {0.5f, 0.75f, 10}},
    {"wide screen", false, {0, 0, 0}, {0, 0, 0}, {200, 100}, {10, 0, 10}, {0.75f, 0.5f, 10}},
    {"turned right: -z is on the right", false, {0, 0, 0}, {0, 90, 0}, {100, 100}, {10, 0, -5}, {0.75f, 0.5f, 10}},
    {"top-down orthographic: +x right, +z up", true, {0, 10, 0}, {90, 0, 0}, {100, 200}, {1, 0, 2}, {0.7f, 0.7f, 10}},
    {"orthographic follows the camera", true, {3, 10, 4}, {90, 0, 0}, {100, 200}, {3, 0, 4}, {0.5f, 0.5f, 10}},
    {"tilted game camera", false, {0, 10, -7}, {55.00798f, 0, 0}, {720, 1280}, {0, 0, 0}, {0.5f, 0.5f, 12.2066f}},
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    void SetUp() override { Time::Reset(); }
    Scene scene;
};

TEST_P(CameraProjection, WorldToViewportToScreenAndBack) {
    const ProjectionCase& c = GetParam();
    scene.GetSystem<RenderSystem>().SetScreenSize(c.screen.x, c.screen.y);
    GameObject& object = scene.CreateGameObject("Camera");
    object.transform().SetPosition(c.position);
    object.transform().SetEulerAngles(c.euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.orthographicSize = 5;
    camera.fieldOfView = 90;

    // In "wide screen" the aspect is 2, so the half-width at depth 10 is 20 and x = 10 lands at
    // 0.5 + 10/40 = 0.75. In the top-down case the half-height is 5 and the half-width 2.5, so x =
    // 1 gives 0.5 + 1/5 = 0.7 and z = 2 gives 0.5 + 2/10 = 0.7.
    const Vector3 v = camera.WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.viewport.x, 1e-3f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-3f);
    EXPECT_NEAR(v.z, c.viewport.z, 1e-3f);

    const Vector3 s = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.viewport.x * c.screen.x, 0.05f);
    EXPECT_NEAR(s.y, c.viewport.y * c.screen.y, 0.05f);

    // Back: the point at that depth, and the ray through the screen point passes through the world point.
    const Vector3 back = camera.ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f);
    const Ray ray = camera.ScreenPointToRay({s.x, s.y});
    const Vector3 toPoint = c.world - ray.origin;
    // The distance along the ray to the spot nearest the world point, which holds only because the
    // direction has length 1. It must be positive, or the point would lie behind the ray's origin.
    const float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_NEAR(glm::distance(ray.GetPoint(along), c.world), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    if (c.orthographic) {
        // Orthographic rays are parallel, so each one points straight along the camera's forward
        // axis.
        EXPECT_NEAR(glm::distance(ray.direction, camera.transform().forward()), 0.0f, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CameraProjection, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProjectionCase>& info) {
                             std::string name;
                             // gtest allows only letters, digits and underscores in these names,
                             // so "centre ahead" becomes "centre_ahead".
                             for (const char* p = info.param.name; *p; ++p) name += std::isalnum(*p) ? *p : '_';
                             return name;
                         });

TEST(Camera, AspectFollowsTheTargetAndMainCameraIsTagged) {
    Time::Reset();
    Scene scene;
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    render.SetScreenSize(1080, 2340);
    GameObject& ui = scene.CreateGameObject("UICamera");
    Camera& uiCamera = ui.AddComponent<Camera>();
    // The UI camera is added first but given the higher depth, so the list has to be sorted by
    // depth and not by creation.
    uiCamera.depth = 1;
    GameObject& world = scene.CreateGameObject("Main");
    world.SetTag("MainCamera");
    Camera& worldCamera = world.AddComponent<Camera>();
    EXPECT_NEAR(worldCamera.aspect(), 1080.0f / 2340.0f, 1e-6f);
    EXPECT_EQ(Camera::main(), &worldCamera);
    ASSERT_EQ(render.Cameras().size(), 2u);
    EXPECT_EQ(render.Cameras()[0], &worldCamera);  // lower depth first
    world.SetActive(false);
    // The UI camera is still active and listed, yet it does not stand in as the main one because
    // it lacks the tag.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(render.Cameras().size(), 1u);
}

}  // namespace
}  // namespace engine
