// Pooled fight objects: the update hub's fan-out over copies of which half are parked, and a frame that spawns and
// parks 400 projectiles.

#include "core/CoreComponents.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

// A projectile as the fight writes one: moves through the hub while spawned, with a millisecond delay of its life.
class BenchProjectile : public engine::Behaviour {
public:
    float speed = 12;
    void OnEnable() override {
        GameUpdate::AddUpdate({this, &BenchProjectile::Move});
        engine::RunAfterMs(*this, 3000, [] {});
    }
    void Move(float deltaTime) { transform().Translate({0, 0, speed * deltaTime}); }
};

const engine::GameObject& ProjectileTemplate() {
    RegisterCoreComponents();
    engine::ComponentRegistry::Register<BenchProjectile>("BenchProjectile").Field("speed", &BenchProjectile::speed);
    return engine::Templates::Add(
        "Bench/Bullet",
        nlohmann::json{{"name", "Bullet_Bench"},
                       {"components", {{{"type", "BenchProjectile"}}}},
                       {"children", {{{"name", "Model"}, {"transform", {{"position", {0, 0.5, 0}}}}}}}});
}

// 2,000 copies registered with the hub, every second one parked: one frame.
void HubFanOutOf2000HalfParked(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    const engine::GameObject& bullet = ProjectileTemplate();
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < 2000; ++i) copies.push_back(&ObjectPool::Spawn(bullet, "Bullets"));
    for (std::size_t i = 0; i < copies.size(); i += 2) ObjectPool::Despawn(*copies[i]);
    scene.Frame(1.0f / 60);
    for (auto _ : state) scene.Frame(1.0f / 60);
    state.counters["ns_per_callback"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ObjectPool::DestroyAll();
    engine::Templates::Clear();
}
BENCHMARK(HubFanOutOf2000HalfParked)->Unit(benchmark::kMicrosecond);

// One frame that spawns 400 projectiles from the pool and parks them again (after the pool is warm).
void SpawnAndParkOf400PerFrame(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    const engine::GameObject& bullet = ProjectileTemplate();
    ObjectPool::Prespawn(bullet, 400, "Bullets");
    std::vector<engine::GameObject*> flying;
    flying.reserve(400);
    for (auto _ : state) {
        for (int i = 0; i < 400; ++i) flying.push_back(&ObjectPool::Spawn(bullet, "Bullets"));
        scene.Frame(1.0f / 60);
        for (engine::GameObject* copy : flying) ObjectPool::Despawn(*copy);
        flying.clear();
    }
    state.counters["ns_per_projectile"] = benchmark::Counter(static_cast<double>(state.iterations()) * 400,
                                                             benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    ObjectPool::DestroyAll();
    engine::Templates::Clear();
}
BENCHMARK(SpawnAndParkOf400PerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
