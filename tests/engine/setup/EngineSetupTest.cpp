// A small room set up the way the game sets up its scene: particles hit the room's colliders, and the debug drawing
// switched on and off by the developer key draws colliders, triggers, the navigation mesh, a path and a sweep.

#include "engine/setup/EngineSetup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screenshot.h"
#include "tests/engine/render/GlTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// Keeps the names of the objects hit by particles of its own object, in order of arrival. The
// spark template names this type as a string, so it has to be registered before that template is
// instantiated.
class HitLog : public Behaviour {
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name); }
};

// A shooter that sweeps a sphere ahead of itself every frame and asks for a path, as monsters do.
class Prober : public Behaviour {
public:
    void Update() override {
        RaycastHit hit;
        // The sweep runs along z -4 and the wall ends at z -3, so with a radius of 0.3 it passes
        // by. The hit is not read: the query is made for the lines it leaves in the debug drawing.
        Physics::SphereCast({-3, 0.5f, -4}, 0.3f, {1, 0, 0}, hit, 10.0f, Layers::GetMask({"Wall"}));
        NavMeshPath path;
        // The straight line between the two ends reaches x 2 at z 2.67, inside the wall's z range
        // of -3 to 3, so it runs into the wall.
        NavMesh::CalculatePath({-3, 0, -4}, {3, 0, 4}, NavMesh::allAreas, path);
    }
};

// Builds the same room anew for each test: a floor, a wall, a trigger zone, a navigation mesh and
// a camera. SetUp keeps an order: names and component types first, then the scene's systems, then
// the objects that use them.
class EngineSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Layers::ResetNames();
        EngineSetup::RegisterComponents();
        ComponentRegistry::Register<HitLog>("HitLog");
        EngineSetup::SetUpScene(scene);
        room = &scene.CreateGameObject("Room");
        // 1 high and centred at y -0.5, so its top lies at y 0, the height of the path's two ends.
        Box("Floor", {0, -0.5f, 0}, {9, 1, 13}, "Ground", {0.55f, 0.55f, 0.6f});
        // 0.5 wide around x 2, so the near face is at x 1.75; 1.5 high around y 0.75, so it stands
        // on the floor.
        Box("Wall", {2, 0.75f, 0}, {0.5f, 1.5f, 6}, "Wall", {0.45f, 0.35f, 0.3f});
        GameObject& zone = scene.CreateGameObject("Spikes", &room->transform());
        zone.SetLayer(Layers::NameToLayer("Trigger"));
        zone.transform().SetPosition({-2, 0.5f, 3});
        zone.AddComponent<SphereCollider>().SetIsTrigger(true);
        // Built after the floor and the wall, so that both are there when the mesh is made.
        room->AddComponent<NavMeshSurface>().BuildNavMesh();

        GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 12, -6});
        // Looking 60 degrees down from a height of 12, the view meets the floor 12 / tan 60 = 6.9
        // further on, at z 0.9, near the middle of the room.
        eye.transform().SetEulerAngles({60, 0, 0});
        eye.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.12f, 1};
    }
    void TearDown() override {
        // Key presses and templates are reached through static calls, not through the scene, so
        // they would carry over into the next test.
        Device::ClearKeyPresses();
        Templates::Clear();
    }

    // The size goes to the collider and to the scale of a child that carries the mesh. The object
    // itself stays unscaled, so the size is not applied to the collider twice. Needs room to be
    // set, as the box becomes its child.
    void Box(const char* name, const Vector3& at, const Vector3& size, const char* layer, const Color& color) {
        GameObject& object = scene.CreateGameObject(name, &room->transform());
        object.SetLayer(Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>().SetSize(size);
        GameObject& look = scene.CreateGameObject("Look", &object.transform());
        look.transform().SetLocalScale(size);
        look.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create(Shader::Find("Lit"), color));
    }
    // The frame has to run while the key is down, or nothing would see the press. Releasing and
    // clearing it afterwards keeps the next frame from switching the drawing back.
    void PressDeveloperKey() {
        Device::SetKey(Key::F3, true);
        scene.Frame(1.0f / 60);
        Device::SetKey(Key::F3, false);
        Device::ClearKeyPresses();
    }
    // Returns the pixels for the checks and also writes them as a PNG for a person to look at; the
    // written picture is not compared with anything.
    std::vector<std::uint8_t> Picture(const char* file) {
        std::vector<std::uint8_t> rgba;
        EXPECT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(width, height, rgba));
        WritePng(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "setup" / file, width, height, rgba);
        return rgba;
    }
    // Pixels drawn in the debug colour of solid colliders (bright green), which nothing else in the room has.
    int ColliderGreen(const std::vector<std::uint8_t>& rgba) const {
        int count = 0;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Wide limits leave room for blending: 90, 220, 110 counts, while the floor's own
            // colour, about 140, 140, 153 before lighting, already fails on green.
            if (rgba[i + 1] > 200 && rgba[i] < 120 && rgba[i + 2] < 140) ++count;
        }
        return count;
    }

    static constexpr int width = 360, height = 640;
    Scene scene;
    // Points at an object made by the scene; set in SetUp before the first Box call.
    GameObject* room = nullptr;
};

TEST_F(EngineSetupTest, ParticlesHitTheRoomsCollidersWithoutWiringOfTheirOwn) {
    // Sparks thrown at the wall at x 1.75, dying where they hit it.
    const GameObject& sparks = Templates::Add("ParticlePrefab/TestSparks", nlohmann::json::parse(R"({
        "name": "Sparks", "transform": { "position": [0, 0.75, 0], "rotation": [0, 90, 0] },
        "components": [{ "type": "HitLog" }, { "type": "ParticleSystem",
            "main": { "startLifetime": 2, "startSpeed": 8, "startSize": 0.2 },
            "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 4 } ] },
            "shape": { "shape": "Point" },
            "collision": { "enabled": true, "collidesWith": ["Wall"], "lifetimeLoss": 1 } }] })"));
    GameObject& flame = scene.Instantiate(sparks);
    auto& log = *flame.GetComponent<HitLog>();
    auto& ps = *flame.GetComponent<ParticleSystem>();
    // 30 frames are 0.5 s. At speed 8 the sparks need 1.75 / 8 = 0.22 s to reach the wall, and
    // unhindered they would live 2 s, so a count of 0 at the end comes from the collision's full
    // lifetime loss.
    for (int frame = 0; frame < 30; ++frame) scene.Frame(1.0f / 60);
    ASSERT_FALSE(log.hits.empty());
    EXPECT_EQ(log.hits.front(), "Wall");
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(EngineSetupTest, DebugDrawingIsOffByDefaultSwitchedByTheKeyAndLeftOutOfScreenshotsUnlessAsked) {
    room->AddComponent<Prober>();
    DebugDraw& debug = scene.GetSystem<DebugDraw>();
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(debug.enabled());
    EXPECT_EQ(debug.LineCount(), 0u);
    EXPECT_EQ(DebugLines::Sink(), nullptr);  // nothing is even computed
    EXPECT_TRUE(scene.GetSystem<RenderSystem>().BuildFrame(width, height).overlays.empty());

    PressDeveloperKey();  // on from the next frame's lines
    scene.Frame(1.0f / 60);
    ASSERT_TRUE(debug.enabled());
    // A newly added debug layer needs something in this room, or in Prober, that draws on it, or
    // this loop fails.
    for (int layer = 0; layer < debugLayerCount; ++layer) {
        EXPECT_GT(debug.LineCount(static_cast<DebugLayer>(layer)), 0u)
            << debugLayerNames[static_cast<std::size_t>(layer)];
    }
    EXPECT_EQ(scene.GetSystem<RenderSystem>().BuildFrame(width, height).overlays.size(), 1u);

    // One layer off: its lines go, the others stay.
    debug.SetLayer(DebugLayer::NavMesh, false);
    // Lines are gathered while a frame runs, so a switched layer shows its effect after the next
    // one.
    scene.Frame(1.0f / 60);
    EXPECT_EQ(debug.LineCount(DebugLayer::NavMesh), 0u);
    EXPECT_GT(debug.LineCount(DebugLayer::Paths), 0u);
    debug.SetLayer(DebugLayer::NavMesh, true);
    scene.Frame(1.0f / 60);

    // Pictures: without the lines unless asked for.
    STILLSHOT_REQUIRE_GL(scene);
    const auto plain = Picture("debug-off.png");
    EXPECT_EQ(ColliderGreen(plain), 0);
    debug.showInScreenshots = true;
    const auto drawn = Picture("debug-on.png");
    EXPECT_GT(ColliderGreen(drawn), 200);
    debug.showInScreenshots = false;
    // An exact comparison works because no frame runs between the pictures, so nothing in the
    // scene has moved.
    EXPECT_EQ(Picture("debug-on-unasked.png"), plain);

    PressDeveloperKey();
    EXPECT_FALSE(debug.enabled());
    // The sink is gone by the end of the key's own frame; the line count is checked one frame
    // later.
    EXPECT_EQ(DebugLines::Sink(), nullptr);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(debug.LineCount(), 0u);
}

}  // namespace
}  // namespace engine
