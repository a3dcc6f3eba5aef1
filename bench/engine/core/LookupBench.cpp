// Finding by tag through the scene's index, and the fan-out of owner-bound handlers of which half are parked.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

// 5,000 objects: 4,000 untagged, 999 parked enemies (inactive), one active enemy and the player made last, so a
// scan would walk the whole scene.
void FillScene(engine::Scene& scene) {
    for (int i = 0; i < 4000; ++i) scene.CreateGameObject("prop");
    for (int i = 0; i < 999; ++i) {
        engine::GameObject& parked = scene.CreateGameObject("enemy");
        parked.SetTag("Enemy");
        parked.SetActive(false);
    }
    scene.CreateGameObject("enemy").SetTag("Enemy");
    scene.CreateGameObject("hero").SetTag("Player");
}

void FindWithTagOf5000(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    FillScene(scene);
    const char* tag = state.range(0) == 0 ? "Player" : "Enemy";
    for (auto _ : state) benchmark::DoNotOptimize(scene.FindWithTag(tag));
}
// 0: the one player; 1: the one active enemy behind 999 parked ones.
BENCHMARK(FindWithTagOf5000)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// For comparison, what a lookup without the index costs: every object's components cast and its tag compared.
void FindWithTagByScanOf5000(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    FillScene(scene);
    for (auto _ : state) {
        engine::GameObject* found = nullptr;
        for (engine::Transform* transform : scene.FindObjectsOfType<engine::Transform>()) {
            if (transform->CompareTag("Player")) {
                found = &transform->gameObject();
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindWithTagByScanOf5000)->Unit(benchmark::kMicrosecond);

class Listener : public engine::Behaviour {
public:
    float total = 0;
    void Step(float deltaTime) { total += deltaTime; }
};

// 2,000 handlers bound to their receivers; every second receiver is parked (skipped, kept for its next life).
void EventFanOutOf2000HalfParked(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Event<float> event;
    for (int i = 0; i < 2000; ++i) {
        Listener& listener = scene.CreateGameObject("listener").AddComponent<Listener>();
        event.Add({&listener, &Listener::Step});
        if (i % 2 == 0) listener.EndLife();
    }
    for (auto _ : state) event.Invoke(1.0f / 60);
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EventFanOutOf2000HalfParked)->Unit(benchmark::kMicrosecond);

}  // namespace
