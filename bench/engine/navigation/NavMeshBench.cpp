// An 11 x 31 room with 40 obstacles: building its navigation mesh, and path queries between random walkable
// points of it.

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Lays out a room from a fixed random seed, so both benchmarks work on the same obstacles. The
// constructor makes its scene the current one and hangs floor, walls and turned boxes under the
// object that carries the surface, but leaves the mesh unbuilt; the destructor clears the current
// scene. One benchmark times the build itself, the other builds once untimed and then times
// queries over a prepared list.
struct Room {
    Scene scene;
    NavMeshSurface* surface = nullptr;

    Room() {
        Scene::SetCurrent(&scene);
        Time::Reset();
        Random::InitState(11);
        GameObject& room = scene.CreateGameObject("Room");
        surface = &room.AddComponent<NavMeshSurface>();
        surface->agentRadius = 0.4f;
        auto box = [&](const Vector3& at, const Vector3& size, const char* layer, float yaw = 0.0f) {
            GameObject& o = scene.CreateGameObject("Box", &room.transform());
            o.SetLayer(Layers::NameToLayer(layer));
            o.transform().SetPositionAndRotation(at, math::Euler(0.0f, yaw, 0.0f));
            o.AddComponent<BoxCollider>().SetSize(size);
        };
        // Centre y -0.5 and height 1 put the floor's top at y = 0. The walls' inner faces lie at x
        // = ±5.5 and z = ±15.5, flush with the floor's edges.
        box({0, -0.5f, 0}, {11, 1, 31}, "Ground");
        box({-6, 1, 0}, {1, 2, 31}, "Wall");
        box({6, 1, 0}, {1, 2, 31}, "Wall");
        box({0, 1, -16}, {13, 2, 1}, "Wall");
        box({0, 1, 16}, {13, 2, 1}, "Wall");
        for (int i = 0; i < 40; ++i) {
            box({Random::Range(-4.5f, 4.5f), 0.5f, Random::Range(-14.0f, 14.0f)}, {1, 1, 1}, "Obstacle",
                Random::Range(0.0f, 90.0f));
        }
    }
    ~Room() { Scene::SetCurrent(nullptr); }
};

void NavMeshBuild(benchmark::State& state) {
    Room room;
    for (auto _ : state) benchmark::DoNotOptimize(room.surface->BuildNavMesh());
}
BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);

void NavMeshPath(benchmark::State& state) {
    Room room;
    room.surface->BuildNavMesh();
    // 1,000 pairs of walkable points.
    std::vector<std::pair<Vector3, Vector3>> pairs;
    auto walkable = [] {
        NavMeshHit hit;
        // Draws again until a point lies within 0.5 of the mesh, so the mesh has to be built
        // before this runs.
        while (!NavMesh::SamplePosition({Random::Range(-5.0f, 5.0f), 0, Random::Range(-15.0f, 15.0f)}, hit, 0.5f,
                                        NavMesh::allAreas)) {
        }
        return hit.position;
    };
    while (pairs.size() < 1000) pairs.emplace_back(walkable(), walkable());
    engine::NavMeshPath path;
    std::size_t next = 0, complete = 0, queries = 0;
    for (auto _ : state) {
        // The index wraps, so query 1,000 takes pair 0 again; choosing points costs no timed work.
        const auto& [from, to] = pairs[next++ % pairs.size()];
        NavMesh::CalculatePath(from, to, NavMesh::allAreas, path);
        complete += path.status() == NavMeshPathStatus::PathComplete;
        ++queries;
    }
    // 950 complete paths in 1,000 queries give 95.0; the check avoids dividing by zero.
    state.counters["complete%"] = queries ? 100.0 * static_cast<double>(complete) / static_cast<double>(queries) : 0.0;
}
BENCHMARK(NavMeshPath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
