// Finding by tag through the scene's index, and the fan-out of owner-bound handlers of which half have ended.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// 2,000 handlers bound to their receivers' lives; the lives of every second receiver have ended (parked copies).
// "first": the call that meets the ended handlers and drops them; "steady": the calls after it.
void EventFanOutOf2000HalfEnded(benchmark::State& state) {
    engine::Time::Reset();
    engine::Scene scene;
    std::vector<Listener*> listeners;
    engine::Event<float> prepared;
    for (int i = 0; i < 2000; ++i) {
        Listener& listener = scene.CreateGameObject("listener").AddComponent<Listener>();
        listeners.push_back(&listener);
        prepared.Add({&listener, &Listener::Step});
    }
    for (std::size_t i = 0; i < listeners.size(); i += 2) listeners[i]->AdvanceLife();
    const bool firstCall = state.range(0) == 1;
    engine::Event<float> event = prepared;
    for (auto _ : state) {
        if (firstCall) {
            state.PauseTiming();
            event = prepared;  // the list with the ended handlers still in it
            state.ResumeTiming();
        }
        event.Invoke(1.0f / 60);
    }
    state.counters["ns_per_handler"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2000,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EventFanOutOf2000HalfEnded)->ArgName("first")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
