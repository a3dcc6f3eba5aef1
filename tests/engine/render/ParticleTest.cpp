/*
 * Checks particles, trails and lines by stepping the scene at a fixed 60 frames a second and
 * counting what is alive. The counts follow from lifetimes and burst times, so the length of each
 * run matters. Collisions go through a query function set on the render system, which here stands
 * for a flat wall. No pixels are read: the line test counts triangles in the frame data, so none
 * of this needs GL.
 */
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterRenderComponents();
    }
    // The small slack absorbs rounding in the summed steps: 0.5 s at 1/60 is 30 frames, and
    // without it a sum just short of 0.5 would add one more.
    void Run(float seconds, float step = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += step) scene.Frame(step);
    }
    Scene scene;
};

// Goes on both the particle system's object and the wall's, and each side logs the name of the
// other.
class CollisionLog : public Behaviour {
public:
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name); }
};

// A wall across z = 2 on the hero's layer, standing in for the physics world.
ParticleCollisionQuery WallAt(GameObject& wall) {
    // The wall is captured by reference, so its object has to outlive the query.
    return [&wall](const ParticleCast& cast, ParticleCastHit& hit) {
        if ((cast.layerMask & Layers::Bit(wall.layer())) == 0) return false;
        // Reports a hit only for a particle that starts in front of the wall and whose leading
        // edge reaches it. One already past z = 2 is left alone, so it is not hit again from
        // behind.
        if (cast.from.z >= 2 || cast.to.z + cast.radius < 2) return false;
        hit.object = &wall;
        // The share of the step after which the particle's edge, not its centre, touches the wall.
        // From z = 1.8 to 2.0 with radius 0.1 it is (2 - 0.1 - 1.8) / 0.2 = 0.5. The lower bound
        // on the divisor avoids dividing by zero when z does not change.
        hit.fraction = (2 - cast.radius - cast.from.z) / std::max(1e-6f, cast.to.z - cast.from.z);
        // The clamp keeps the contact point on the path when the particle starts less than its
        // radius from the wall, where the fraction is negative.
        hit.point = glm::mix(cast.from, cast.to, std::clamp(hit.fraction, 0.0f, 1.0f));
        hit.normal = {0, 0, -1};
        return true;
    };
}

TEST_F(ParticleTest, CollisionEventReachesTheOwnerAndTheObjectHit) {
    GameObject& hero = scene.CreateGameObject("Hero");
    hero.SetLayer(8);
    auto& heroLog = hero.AddComponent<CollisionLog>();
    scene.GetSystem<RenderSystem>().SetParticleCollisionQuery(WallAt(hero));

    GameObject& flame = scene.CreateGameObject("Flame");
    auto& ps = flame.AddComponent<ParticleSystem>();
    auto& flameLog = flame.AddComponent<CollisionLog>();
    ps.main.startSpeed = 10;
    ps.main.startSize = 0.2f;
    ps.main.startLifetime = 2;
    ps.shape.shape = ParticleShapeType::Point;
    ps.emission.rateOverTime = 0;
    ps.collision.enabled = true;
    ps.collision.collidesWith = Layers::Bit(8);
    ps.collision.lifetimeLoss = 1;  // a particle dies where it hits
    ps.Emit(5);

    std::vector<ParticleCollisionEvent> events;
    int contactsSeen = 0;
    for (int frame = 0; frame < 30; ++frame) {
        scene.Frame(1.0f / 60);
        // Asked after every frame and summed. Each of the five particles dies at its first
        // contact, so a total above 5 would mean that events were reported twice or kept from an
        // earlier frame.
        contactsSeen += ps.GetCollisionEvents(hero, events);
        for (const auto& e : events) EXPECT_NEAR(e.normal.z, -1.0f, 1e-6f);
    }
    EXPECT_EQ(contactsSeen, 5);
    ASSERT_FALSE(flameLog.hits.empty());
    EXPECT_EQ(flameLog.hits.front(), "Hero");
    ASSERT_FALSE(heroLog.hits.empty());
    EXPECT_EQ(heroLog.hits.front(), "Flame");
    EXPECT_EQ(ps.particleCount(), 0);

    // Layers it does not collide with are passed through.
    flameLog.hits.clear();
    // The wall object is on layer 8, so the query now returns false. At 10 units a second for 0.5
    // s the particles get to about z = 5, well past the wall, and their 2 s life keeps them there
    // to be checked.
    ps.collision.collidesWith = Layers::Bit(9);
    ps.Emit(3);
    Run(0.5f);
    EXPECT_TRUE(flameLog.hits.empty());
    for (const Vector3& p : ps.ParticlePositions()) EXPECT_GT(p.z, 2.0f);
}

TEST_F(ParticleTest, BurstsLoopsAndStopping) {
    GameObject& object = scene.CreateGameObject("Burst");
    // Kept inactive while being set up, so that playing on awake starts with these settings and
    // not the defaults.
    object.SetActive(false);
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.main.duration = 1;
    ps.main.loop = false;
    ps.main.startLifetime = 0.5f;
    ps.emission.rateOverTime = 0;
    // Each burst is time, count, cycles and interval: 12 particles once at 0 s, then 3 at 0.5 s
    // and 3 more at 0.6 s.
    ps.emission.bursts = {{0.0f, 12, 1, 0.0f}, {0.5f, 3, 2, 0.1f}};
    object.SetActive(true);  // playOnAwake
    EXPECT_TRUE(ps.isPlaying());
    scene.Frame(1.0f / 60);
    EXPECT_EQ(ps.particleCount(), 12);
    Run(0.6f);
    EXPECT_EQ(ps.particleCount(), 3 + 3);  // first burst died at 0.5 s; the 0.5 and 0.6 s bursts live
    // About 1.8 s in all by now. The last burst, at 0.6 s, is gone by 1.1 s, and the system's
    // duration of 1 s is over too.
    Run(1.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());  // not looping: done once the last particle died
    EXPECT_TRUE(ps.isStopped());

    // Looping at a steady rate, stopped: emission ends at once, the particles finish their lives.
    ps.main.loop = true;
    ps.emission.bursts.clear();
    ps.emission.rateOverTime = 60;
    ps.Play();
    Run(1.0f);
    EXPECT_NEAR(ps.particleCount(), 30, 2);  // 60/s, each living 0.5 s
    ps.Stop();
    // Between Stop and the last particle's death the system is neither playing nor stopped, so
    // code that waits for an effect to end should ask isStopped().
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isStopped());
    Run(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    // Game time stands still at time scale 0; a pooled effect restarts when activated again.
    ps.Play();
    Run(0.25f);
    const int before = ps.particleCount();
    Time::SetTimeScale(0);
    // Frames still run here, but with no game time passing, nothing is emitted and nothing ages.
    Run(0.5f);
    EXPECT_EQ(ps.particleCount(), before);
    Time::SetTimeScale(1);
    object.SetActive(false);
    object.SetActive(true);
    // No frame has run since the restart, so a count above 0 could only be particles left over
    // from before.
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleTest, TemplateClonesKeepTheirSettings) {
    const GameObject& prefab = Templates::Add("ParticlePrefab/TestHit", nlohmann::json::parse(R"({
        "name": "Hit", "transform": { "rotation": [-90, 0, 0] },
        "components": [{ "type": "ParticleSystem",
            "main": { "duration": 0.5, "loop": false, "startLifetime": [0.2, 0.4], "startSpeed": 4,
                      "startColor": { "min": "#FF8000", "max": "#FFFF00" }, "gravityModifier": 1,
                      "simulationSpace": "World" },
            "emission": { "rateOverTime": 0, "bursts": [ { "time": 0, "count": 20 } ] },
            "shape": { "shape": "Hemisphere", "radius": 0.2 },
            "colorOverLifetime": { "enabled": true, "color": [ { "time": 0, "color": "#FFFFFF" },
                                                               { "time": 1, "color": "#FFFFFF00" } ] },
            "material": { "shader": "Additive" } }]
    })"));
    GameObject& hit = scene.Instantiate(prefab);
    auto* ps = hit.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->main.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.4f);
    EXPECT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->sharedMaterial()->shader().name(), "Additive");
    scene.Frame(1.0f / 60);
    ASSERT_EQ(ps->particleCount(), 20);
    // Rotated (-90, 0, 0), the hemisphere sprays upwards (on average 4 units/s * 0.5 * 0.1 s, less the fall).
    Run(0.1f);
    float meanY = 0;
    // Dividing by a fixed 20 is right because the shortest life, 0.2 s, is longer than the 0.117 s
    // that has passed, so the whole burst is still alive.
    for (const Vector3& p : ps->ParticlePositions()) meanY += p.y / 20.0f;
    EXPECT_GT(meanY, 0.1f);
    // Needed here because this fixture, unlike those of the material tests, does not clear the
    // registry itself.
    Templates::Clear();
}

TEST_F(ParticleTest, TrailsFadeOutAndClear) {
    GameObject& bullet = scene.CreateGameObject("Bullet");
    auto& trail = bullet.AddComponent<TrailRenderer>();
    trail.time = 0.25f;
    for (int i = 0; i < 10; ++i) {
        bullet.transform().SetPosition({0, 0, 0.2f * i});
        scene.Frame(1.0f / 60);
    }
    // Ten frames last 0.17 s, less than the trail's 0.25 s, so no point has expired yet.
    EXPECT_EQ(trail.positionCount(), 10);
    Run(0.3f);  // standing still: the old points age out
    EXPECT_EQ(trail.positionCount(), 1);
    bullet.transform().SetPosition({5, 0, 5});
    // Cleared after the jump and before the next frame, so no band is drawn from the old place to
    // the new one.
    trail.Clear();
    scene.Frame(1.0f / 60);
    EXPECT_EQ(trail.positionCount(), 1);

    // Lines draw a camera-facing band of two triangles per segment.
    GameObject& aim = scene.CreateGameObject("Aim");
    auto& line = aim.AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {0, 0.5f, 0});
    line.SetPosition(1, {0, 0.5f, 3});
    line.SetPosition(2, {2, 0.5f, 3});
    line.SetPosition(7, {9, 9, 9});  // out of range: ignored
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0, 10, 0});
    cameraObject.transform().SetEulerAngles({90, 0, 0});
    cameraObject.AddComponent<Camera>();
    const FrameData& frame = scene.GetSystem<RenderSystem>().BuildFrame(100, 100);
    std::size_t lineTriangles = 0;
    for (const EffectBatch& batch : frame.passes[0].effects) lineTriangles += batch.indexCount / 3;
    // Three points make two segments of two triangles each.
    EXPECT_EQ(lineTriangles, 4u + 0u);  // the trail has one point only: nothing to draw
}

}  // namespace
}  // namespace engine
