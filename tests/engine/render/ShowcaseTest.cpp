// The test scene: a hero, monsters, shots with trails, a spark burst, pickups and a room, drawn the way the game's
// camera sees it and written as a picture for people to look at.

#include "GlTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1, with alpha given apart: 0xFF8A1F becomes 1.0, 0.54,
// 0.12.
Color Hex(unsigned rgb, float a = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Builds the picture's scene from primitive meshes. The scene owns the objects; this class keeps
// plain pointers to those that Animate moves or starts, so the scene must outlive it. Call Sparks
// before Animate, which uses the stored particle system without a check.
class Showcase {
public:
    explicit Showcase(Scene& scene) : scene_(scene) {}

    // Position, scale and angles are relative to the parent; with a null parent they are world
    // values. Each part gets a new material, so changing one part's material later touches no
    // other.
    GameObject& Part(Transform* parent, const char* name, PrimitiveType mesh, const Vector3& position,
                     const Vector3& scale, const Color& color, const Vector3& euler = {0, 0, 0},
                     const char* shader = "Lit", const Color& emission = Color::Black()) {
        GameObject& object = scene_.CreateGameObject(name, parent);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalScale(scale);
        object.transform().SetLocalEulerAngles(euler);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        auto material = Material::Create(Shader::Find(shader), color);
        material->SetColor(Material::emissionProperty, emission);
        renderer.SetSharedMaterial(material);
        return object;
    }

    // An empty object that carries a figure's place and turn, so its parts can be laid out around
    // the origin with +z as the front.
    GameObject& Root(const char* name, const Vector3& position, float yaw = 0) {
        GameObject& object = scene_.CreateGameObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0, yaw, 0});
        return object;
    }

    void Room() {
        // Floor tiles: two close shades, one tile per world unit.
        constexpr int tilesX = 9, tilesZ = 16, px = 32;
        // 9 by 16 tiles of 32 pixels make a texture of 288 x 512.
        auto floor = Texture::Create(tilesX * px, tilesZ * px);
        for (int y = 0; y < tilesZ * px; ++y) {
            for (int x = 0; x < tilesX * px; ++x) {
                // Whole-number division gives the tile's column and row, and an even sum is dark:
                // pixel (40, 10) is in tile (1, 0) and light, (40, 40) in tile (1, 1) and dark.
                const bool dark = ((x / px) + (y / px)) % 2 == 0;
                // The first pixel row and column of each tile, which draws a line one pixel wide
                // between neighbours.
                const bool seam = x % px == 0 || y % px == 0;
                floor->SetPixel(x, y, seam ? Hex(0xB9C4A6) : dark ? Hex(0xD3DCBE) : Hex(0xDCE4C8));
            }
        }
        // The plane mesh is 10 units wide at scale 1, hence the division by 10: 0.9 and 1.6 give a
        // floor of 9 x 16 units, from z = -4 to 12.
        GameObject& ground = Part(nullptr, "Floor", PrimitiveType::Plane, {0, 0, 4},
                                  {tilesX / 10.0f, 1, tilesZ / 10.0f}, Color::White());
        // Editing the shared material directly is fine here, as Part made it for the floor alone.
        ground.GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(floor);
        floorTexture_ = floor;
        // Walls left and right, the closed gate at the top.
        Part(nullptr, "WallL", PrimitiveType::Box, {-4.9f, 0.6f, 4}, {0.8f, 1.2f, 16}, Hex(0x5B6C8F));
        // The inner face is at 4.9 - 0.4 = 4.5, exactly the edge of the 9 unit floor, and a height
        // of 1.2 centred at 0.6 stands on the ground.
        Part(nullptr, "WallR", PrimitiveType::Box, {4.9f, 0.6f, 4}, {0.8f, 1.2f, 16}, Hex(0x5B6C8F));
        // The width of 10.6 reaches the outer faces of both side walls, 2 * (4.9 + 0.4).
        Part(nullptr, "WallTop", PrimitiveType::Box, {0, 0.6f, 12.2f}, {10.6f, 1.2f, 0.8f}, Hex(0x4C5B7A));
        // Obstacles: crates and a stone pillar.
        Part(nullptr, "Crate", PrimitiveType::Box, {-2.6f, 0.4f, 5.6f}, {0.8f, 0.8f, 0.8f}, Hex(0xC68A4C), {0, 12, 0});
        // A box rests on the floor when its y is half its height, here 0.35 for 0.7.
        Part(nullptr, "Crate", PrimitiveType::Box, {-1.8f, 0.35f, 6.0f}, {0.7f, 0.7f, 0.7f}, Hex(0xB87C42),
             {0, -20, 0});
        Part(nullptr, "Pillar", PrimitiveType::Cylinder, {2.6f, 0.7f, 3.4f}, {0.7f, 0.7f, 0.7f}, Hex(0x9AA3B5));
        // The cap spans 1.375 to 1.525, so it sinks slightly into a pillar that ends at 1.4 and
        // leaves no gap.
        Part(nullptr, "PillarTop", PrimitiveType::Box, {2.6f, 1.45f, 3.4f}, {0.85f, 0.15f, 0.85f}, Hex(0x8790A3));
    }

    void Hero(const Vector3& at) {
        GameObject& hero = Root("Hero", at, 20);
        Transform* t = &hero.transform();
        Part(t, "Body", PrimitiveType::Capsule, {0, 0.5f, 0}, {0.62f, 0.5f, 0.62f}, Hex(0x3A8FE8));
        Part(t, "Visor", PrimitiveType::Box, {0, 0.72f, 0.22f}, {0.42f, 0.14f, 0.2f}, Hex(0xF4F7FB), {0, 0, 0}, "Lit",
             Hex(0x303840));
        // A cylinder's axis is y, so the 90 degree pitch lays the barrel along z, pointing
        // forward.
        Part(t, "Gun", PrimitiveType::Cylinder, {0.3f, 0.45f, 0.32f}, {0.12f, 0.22f, 0.12f}, Hex(0x3C4452), {90, 0, 0});
        Part(t, "Pack", PrimitiveType::Box, {0, 0.55f, -0.3f}, {0.36f, 0.4f, 0.16f}, Hex(0x2A5FA8));
        // The movement trail's ring at the feet.
        Part(t, "Ring", PrimitiveType::Cylinder, {0, 0.01f, 0}, {0.95f, 0.005f, 0.95f}, Hex(0x7FD1FF, 0.55f), {0, 0, 0},
             "Unlit/Transparent");
    }

    // Offsets and scales are both multiplied by size, so a smaller slime keeps its proportions and
    // still sits on the floor. The yaw of 200 turns its face towards the camera, which looks along
    // +z.
    void Slime(const Vector3& at, unsigned color, float size) {
        GameObject& slime = Root("Slime", at, 200);
        Transform* t = &slime.transform();
        Part(t, "Body", PrimitiveType::Sphere, {0, 0.3f * size, 0}, {0.9f * size, 0.62f * size, 0.9f * size},
             Hex(color));
        // The side is a sign that mirrors the x offset, so one set of numbers serves both eyes.
        for (float side : {-1.0f, 1.0f}) {
            Part(t, "Eye", PrimitiveType::Sphere, {0.16f * side * size, 0.42f * size, 0.34f * size},
                 Vector3(0.16f * size), Color::White());
            // Set further forward than the eye so that it shows: at size 1 its front is at 0.41 +
            // 0.04 = 0.45, while the white ends at 0.34 + 0.08 = 0.42.
            Part(t, "Pupil", PrimitiveType::Sphere, {0.16f * side * size, 0.43f * size, 0.41f * size},
                 Vector3(0.08f * size), Hex(0x1B1B24));
        }
    }

    // The root stays on the ground and the parts sit about one unit above it, which makes the bat
    // hover.
    void Bat(const Vector3& at) {
        GameObject& bat = Root("Bat", at, 160);
        Transform* t = &bat.transform();
        Part(t, "Body", PrimitiveType::Sphere, {0, 1.0f, 0}, Vector3(0.45f), Hex(0x8A54C9));
        for (float side : {-1.0f, 1.0f}) {
            // The roll changes sign along with the offset, so the wings tilt as mirror images.
            Part(t, "Wing", PrimitiveType::Box, {0.38f * side, 1.05f, 0}, {0.42f, 0.04f, 0.28f}, Hex(0x5E3494),
                 {0, 0, 18 * side});
            Part(t, "Ear", PrimitiveType::Cone, {0.12f * side, 1.18f, 0}, {0.14f, 0.2f, 0.14f}, Hex(0x6E3FA8));
            Part(t, "Eye", PrimitiveType::Sphere, {0.1f * side, 1.05f, 0.2f}, Vector3(0.09f), Hex(0xFFE066), {0, 0, 0},
                 "Lit", Hex(0xB08A00));
        }
    }

    void Golem(const Vector3& at) {
        GameObject& golem = Root("Golem", at, 190);
        Transform* t = &golem.transform();
        Part(t, "Body", PrimitiveType::Box, {0, 0.55f, 0}, {0.9f, 0.9f, 0.7f}, Hex(0x8C7A6B), {0, 0, 0});
        Part(t, "Head", PrimitiveType::Box, {0, 1.15f, 0.05f}, {0.55f, 0.4f, 0.5f}, Hex(0x9E8B7A));
        for (float side : {-1.0f, 1.0f}) {
            Part(t, "Arm", PrimitiveType::Box, {0.62f * side, 0.5f, 0.05f}, {0.3f, 0.75f, 0.3f}, Hex(0x7A6A5C),
                 {10, 0, 8 * side});
            // The head's front face is at 0.05 + 0.25 = 0.30 and this thin slab spans 0.30 to
            // 0.32, so the eye stands just clear of the face instead of being buried in it.
            Part(t, "Eye", PrimitiveType::Box, {0.13f * side, 1.2f, 0.31f}, {0.12f, 0.07f, 0.02f}, Hex(0xFF8A3D),
                 {0, 0, 0}, "Unlit", Hex(0x803000));
        }
    }

    // A flat cylinder pitched by 90 degrees stands on its edge, and the further 30 degrees turn it
    // a little from the camera.
    void Coin(const Vector3& at) {
        Part(nullptr, "Coin", PrimitiveType::Cylinder, at, {0.32f, 0.03f, 0.32f}, Hex(0xFFC93C), {90, 30, 0}, "Lit",
             Hex(0x4A3000));
    }

    void Shot(const Vector3& from, const Vector3& to, unsigned color, float size, bool trail) {
        GameObject& shot = Root("Shot", from);
        // Turns the shot's z axis along its flight, so the core, stretched 1.8 times in z, points
        // where it is going. The two ends must differ to give a direction.
        shot.transform().SetForward(to - from);
        Part(&shot.transform(), "Core", PrimitiveType::Sphere, {0, 0, 0}, {size, size, size * 1.8f}, Hex(color),
             {0, 0, 0}, "Unlit");
        // A shot without a trail is not recorded for Animate either, so it stays at its starting
        // point.
        if (!trail) return;
        auto& t = shot.AddComponent<TrailRenderer>();
        t.time = 0.3f;
        t.startWidth = size * 0.9f;
        t.endWidth = 0.0f;
        // The trail keeps the shot's colour and fades by alpha alone, while its width tapers to
        // nothing.
        t.startColor = Hex(color, 0.85f);
        t.endColor = Hex(color, 0.0f);
        trails_.push_back({&shot, from, to});
    }

    void Sparks(const Vector3& at) {
        GameObject& hit = Root("Sparks", at);
        // The emitter sprays along its z axis, and a pitch of -90 degrees turns that upwards.
        hit.transform().SetEulerAngles({-90, 0, 0});
        auto& ps = hit.AddComponent<ParticleSystem>();
        ps.main.loop = false;
        ps.main.duration = 1;
        // Even the shortest life, 0.35 s, outlasts the 0.2 s that the test animates, so none of
        // the 40 sparks has died when the picture is taken.
        ps.main.startLifetime = {0.35f, 0.6f};
        ps.main.startSpeed = {2.0f, 4.5f};
        ps.main.startSize = {0.16f, 0.32f};
        ps.main.startColor = {Hex(0xFF8A1F), Hex(0xFFD23C)};
        ps.main.gravityModifier = 0.6f;
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        // Starts in Animate instead, so the burst begins together with the shots' flight.
        ps.main.playOnAwake = false;
        // A fixed seed, so that the random ranges above give the same sparks on each run.
        ps.randomSeed = 7;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {{0.0f, 40, 1, 0.0f}};
        ps.shape.shape = ParticleShapeType::Hemisphere;
        ps.shape.radius = 0.15f;
        ps.colorOverLifetime.enabled = true;
        // Keys are fractions of a particle's life: nearly opaque up to 0.6, then fading to a
        // transparent red.
        ps.colorOverLifetime.color = {{0.0f, Color::White()}, {0.6f, Hex(0xFFFFFF, 0.9f)}, {1.0f, Hex(0xFF4000, 0.0f)}};
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.size = {{0.0f, 1.0f}, {1.0f, 0.3f}};
        // Just one system is remembered, so a second call would leave the first burst unplayed.
        sparks_ = &ps;
    }

    void AimLine(const Vector3& from, const Vector3& to) {
        // With the root at the origin and unturned, the points mean the same in local and world
        // space.
        GameObject& object = Root("AimLine", {0, 0, 0});
        auto& line = object.AddComponent<LineRenderer>();
        line.positions = {from, to};
        line.startWidth = line.endWidth = 0.05f;
        line.startColor = Hex(0xFF4D4D, 0.8f);
        line.endColor = Hex(0xFF4D4D, 0.1f);
    }

    Camera& GameCamera(float followZ) {
        // Looking down at 55 degrees from a height of 10, the middle of the view meets the ground
        // 10 / tan(55) = 7 units ahead, which is why the camera stands 7 behind followZ.
        GameObject& rig = Root("Main Camera", {0, 10, followZ - 7});
        rig.SetTag("MainCamera");
        rig.transform().SetEulerAngles({55, 0, 0});
        Camera& camera = rig.AddComponent<Camera>();
        camera.orthographic = true;
        camera.backgroundColor = Hex(0x2B3245);
        return camera;
    }

    // Move the shots along their paths for a few frames so the trails have length, and let the sparks fly.
    void Animate(int frames) {
        sparks_->Play();
        for (int i = 0; i < frames; ++i) {
            // Runs from 1/frames to exactly 1, so the last frame leaves each shot at its end
            // point.
            const float t = static_cast<float>(i + 1) / static_cast<float>(frames);
            // Moved before the frame is stepped, so that the trail picks up the new position in
            // that same frame.
            for (auto& [object, from, to] : trails_) object->transform().SetPosition(glm::mix(from, to, t));
            scene_.Frame(1.0f / 60);
        }
    }

private:
    struct Flight {
        GameObject* object;
        Vector3 from, to;
    };
    Scene& scene_;
    std::shared_ptr<Texture> floorTexture_;
    std::vector<Flight> trails_;
    ParticleSystem* sparks_ = nullptr;
};

TEST(Showcase, TestScenePictureLooksLikeTheGame) {
    Time::Reset();
    Scene scene;
    STILLSHOT_REQUIRE_GL(scene);
    RenderSystem& render = scene.GetSystem<RenderSystem>();
    // Set before the camera's aspect is read below, so the framing is worked out for the shape of
    // the final picture.
    render.SetScreenSize(720, 1280);

    Showcase show(scene);
    show.Room();
    show.Hero({0.3f, 0, 1.2f});
    show.Slime({-1.6f, 0, 7.6f}, 0x6CC24A, 1.0f);
    show.Slime({1.2f, 0, 8.8f}, 0xF0A030, 0.75f);
    show.Bat({1.8f, 0, 6.0f});
    show.Golem({-0.4f, 0, 10.0f});
    for (const Vector3& at : {Vector3(-2.2f, 0.3f, 2.6f), Vector3(-2.7f, 0.3f, 2.2f), Vector3(2.1f, 0.3f, 1.0f)}) {
        show.Coin(at);
    }
    // Hero shots flying at the green slime, a monster shot coming back, the aim line of the golem.
    show.Shot({0.45f, 0.5f, 2.2f}, {-1.1f, 0.5f, 6.1f}, 0xFFC21F, 0.16f, true);
    show.Shot({0.5f, 0.5f, 1.8f}, {-0.3f, 0.5f, 4.2f}, 0xFFC21F, 0.16f, true);
    show.Shot({1.4f, 1.0f, 5.4f}, {1.0f, 0.6f, 3.6f}, 0xF0306A, 0.22f, true);
    show.AimLine({-0.4f, 0.5f, 9.6f}, {0.3f, 0.5f, 1.6f});
    show.Sparks({-1.4f, 0.5f, 7.1f});
    // Aims 3 units beyond the hero's z of 1.2, which puts the hero below the middle of the picture
    // and leaves more room for the monsters ahead.
    Camera& camera = show.GameCamera(1.2f + 3.0f);
    // Fixes the width of the view instead of its height: the aspect is 720 / 1280 = 0.5625, so the
    // half height is 5.4 and the half width stays 3.0375 units.
    camera.orthographicSize = 3.0375f / camera.aspect();
    // Twelve frames are 0.2 s, less than the trails' 0.3 s, so each trail still reaches back to
    // near where its shot set out.
    show.Animate(12);

    const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "render" / "showcase.png";
    ASSERT_TRUE(SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);

    // The hero stands in the lower half of the picture, the room fills the width.
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(render.RenderToPixels(720, 1280, rgba));
    // Screen y counts from the bottom, so the lower half is below 640. By the camera's numbers the
    // hero's middle comes out near x = 395, y = 382.
    const Vector3 heroOnScreen = camera.WorldToScreenPoint({0.3f, 0.5f, 1.2f});
    EXPECT_GT(heroOnScreen.y, 200.0f);
    EXPECT_LT(heroOnScreen.y, 640.0f);
    // Pixel rows count from the top, so y is flipped: a screen y of 382 is row 898.
    const test::Rgba hero =
        test::PixelAt(rgba, 720, static_cast<int>(heroOnScreen.x), 1280 - static_cast<int>(heroOnScreen.y));
    // The body colour 0x3A8FE8 has blue 232 against red 58, so a margin of 40 leaves wide room for
    // shading, while the pale floor, whose red is above its blue, would fail.
    EXPECT_GT(hero.b, hero.r + 40);  // the blue hero
}

}  // namespace
}  // namespace engine
