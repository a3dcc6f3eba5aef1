// Start-up cost of the config tables: GameConfig::Init over the shipped data folder (goal: well under 50 ms).
#include "core/GameConfig.h"
#include "engine/platform/Resources.h"

#include <benchmark/benchmark.h>

namespace {

void GameConfigInit(benchmark::State& state) {
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    for (auto _ : state) {
        GameConfig::Init();
        benchmark::DoNotOptimize(GameConfig::IsInitialized());
    }
    GameConfig::Clear();
}
BENCHMARK(GameConfigInit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
