// One busy arena frame: 300 primitive objects, 400 particles and 10 lines, 720 x 1280.
//   BM_BuildFrame: the CPU side only (culling, sorting, particle and line geometry, shadows).
//   BM_OffscreenFrame/<samples>: the whole frame drawn offscreen with GL (llvmpipe here) and read back.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

// Builds a fixed scene of shapes, particle bursts and lines, then times how long the render system
// takes to turn it into a frame. Each benchmark constructs its own Arena before its timed loop, so
// setup stays out of the figures, and fetches the RenderSystem from the arena's scene. One
// benchmark stops at the built frame data; the other first hands the system a GL device and reads
// pixels back. The loops never step the scene, so the iterations of a run work on the same
// content.
struct Arena {
    Scene scene;
    Camera* camera = nullptr;

    Arena() {
        Time::Reset();
        GameObject& rig = scene.CreateGameObject("Camera");
        rig.transform().SetPosition({0, 10, -4});
        rig.transform().SetEulerAngles({55, 0, 0});
        camera = &rig.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.4f;

        const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                        PrimitiveType::Cylinder, PrimitiveType::Cone};
        const Color colours[] = {{0.23f, 0.56f, 0.91f},
                                 {0.42f, 0.76f, 0.29f},
                                 {0.94f, 0.63f, 0.19f},
                                 {0.54f, 0.33f, 0.79f},
                                 {0.55f, 0.48f, 0.42f}};
        std::vector<std::shared_ptr<Material>> materials;
        for (const Color& c : colours) materials.push_back(Material::Create(Shader::Find("Lit"), c));
        GameObject& floor = scene.CreateGameObject("Floor");
        floor.transform().SetPosition({0, 0, 4});
        floor.AddComponent<MeshRenderer>().mesh = PrimitiveType::Plane;
        // Fills rows of 19: x runs from -2.7 to 2.7 and z moves on 0.75 per row. The last index,
        // 298, falls in column 13 of row 15, at x 1.2 and z 8.25. With the floor this makes 300
        // mesh objects.
        for (int i = 0; i < 299; ++i) {
            GameObject& object = scene.CreateGameObject("Object");
            object.transform().SetPosition(
                {-2.7f + 0.3f * static_cast<float>(i % 19), 0.3f, -3.0f + 0.75f * static_cast<float>(i / 19)});
            object.transform().SetLocalScale(Vector3(0.35f));
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = shapes[i % 5];
            // Five shapes and five materials share the same index, so a shape keeps one colour:
            // every box gets the first, every sphere the second. Changing either count breaks that
            // pairing.
            renderer.SetSharedMaterial(materials[static_cast<std::size_t>(i) % materials.size()]);
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& object = scene.CreateGameObject("Burst");
            object.transform().SetPosition({-2.0f + 1.3f * static_cast<float>(i), 0.5f, 3.0f + static_cast<float>(i)});
            object.transform().SetEulerAngles({-90, 0, 0});
            auto& ps = object.AddComponent<ParticleSystem>();
            ps.main.startLifetime = 100;  // they stay for the whole run
            ps.main.startSpeed = 0.5f;
            ps.main.startSize = 0.2f;
            ps.main.playOnAwake = false;
            // With no emission over time and no play on awake, the explicit Emit is the only
            // source asked for, which holds the load at 4 x 100 particles.
            ps.emission.rateOverTime = 0;
            ps.shape.shape = ParticleShapeType::Sphere;
            ps.shape.radius = 0.6f;
            ps.Emit(100);
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& object = scene.CreateGameObject("Line");
            auto& line = object.AddComponent<LineRenderer>();
            const float x = -2.5f + 0.5f * static_cast<float>(i);
            line.positions = {{x, 0.5f, 0.0f}, {x + 0.3f, 0.5f, 4.0f}, {x, 0.5f, 8.0f}};
        }
        // Runs once everything exists, so the timed loops start from a scene that has already been
        // through a frame.
        scene.Frame(1.0f / 60);
    }
};

void BM_BuildFrame(benchmark::State& state) {
    Arena arena;
    RenderSystem& render = arena.scene.GetSystem<RenderSystem>();
    // Declared outside the loop because the counters are set after it; they report the last
    // iteration's frame.
    std::size_t meshes = 0, triangles = 0;
    for (auto _ : state) {
        const FrameData& frame = render.BuildFrame(720, 1280);
        meshes = frame.MeshCount();
        triangles = frame.EffectTriangleCount();
        benchmark::DoNotOptimize(&frame);
    }
    state.counters["meshes"] = static_cast<double>(meshes);
    state.counters["effectTriangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_OffscreenFrame(benchmark::State& state) {
    Arena arena;
    std::string why;
    std::unique_ptr<RenderDevice> device;
    // The device is created only once a context exists. A failure of either step leaves device
    // null, and why carries the reason into the skip message.
    if (SharedOffscreenContext(&why)) device = CreateGlRenderDevice(&why);
    if (!device) {
        state.SkipWithError(("no offscreen GL: " + why).c_str());
        return;
    }
    // Must be set before the move below, which leaves this pointer null.
    device->offscreenSamples = static_cast<int>(state.range(0));
    RenderSystem& render = arena.scene.GetSystem<RenderSystem>();
    render.SetDevice(std::move(device));
    std::vector<std::uint8_t> rgba;
    (void)render.RenderToPixels(720, 1280, rgba);  // warm-up: buffers, shaders, textures
    for (auto _ : state) {
        if (!render.RenderToPixels(720, 1280, rgba)) state.SkipWithError("offscreen frame failed");
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_OffscreenFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
