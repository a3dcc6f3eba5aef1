// Frame loop overhead and template instantiation.

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

// Times the engine with a behaviour whose update is a single multiply-add, so the figures reflect
// mostly the engine's own cost. One benchmark runs frames over a scene full of such objects; the
// other clones and destroys a small object tree described in JSON. Both reset the clock before
// they create their scene.
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    float speed = 90;
    void Update() override { angle += speed * engine::Time::deltaTime(); }
};

// One frame with N behaviours that each have a per-frame hook: time per behaviour per frame.
void FrameWithBehaviours(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) scene.CreateGameObject("s").AddComponent<Spinner>();
    // Run once untimed, so work done only in a behaviour's first frame stays out of the figure.
    scene.Frame(1.0f / 60);
    for (auto _ : state) scene.Frame(1.0f / 60);
    // The rate is inverted into seconds per update: 200 iterations of 5,000 behaviours in 0.1 s
    // give 0.1 / 1,000,000 = 1e-7 s, or 100 ns.
    state.counters["ns_per_behaviour"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameWithBehaviours)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Instantiate and destroy a 10-object template (a projectile-sized tree).
void InstantiateDestroyTemplate(benchmark::State& state) {
    engine::ComponentRegistry::Register<Spinner>("Spinner").Field("speed", &Spinner::speed);
    nlohmann::json tree = {{"name", "Root"}, {"components", {{{"type", "Spinner"}, {"speed", 45}}}}};
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) {
        children.push_back({{"name", "Part" + std::to_string(i)},
                            {"transform", {{"position", {i, 0, 0}}}},
                            {"components", {{{"type", "Spinner"}}}}});
    }
    tree["children"] = children;
    const engine::GameObject& prototype = engine::Templates::Add("Bench/Ten", tree);
    engine::Time::Reset();
    engine::Scene scene;
    for (auto _ : state) {
        engine::GameObject& clone = scene.Instantiate(prototype);
        // Destroyed within the same iteration, so clones don't pile up in the scene as the run
        // goes on.
        scene.DestroyImmediate(clone);
    }
    engine::Templates::Clear();
}
BENCHMARK(InstantiateDestroyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
