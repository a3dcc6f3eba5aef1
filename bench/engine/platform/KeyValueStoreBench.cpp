// The key-value store on a real file: the save-all (twelve records of about 2 KB in one batch), one record written
// at once, and a read. Each write is a committed, synced transaction, so these figures include the disk flush.

#include "engine/platform/KeyValueStore.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

using engine::KeyValueStore;

constexpr int recordCount = 12;
constexpr size_t recordBytes = 2048;

std::unique_ptr<KeyValueStore> OpenStore(const engine::test::TempDir& dir, benchmark::State& state) {
    KeyValueStore::OpenResult opened = KeyValueStore::Open(dir / "save.db");
    if (!opened) state.SkipWithError(opened.error.c_str());
    return std::move(opened.store);
}

std::string Record(int index, int64_t generation) {
    std::string text = R"({"record":)" + std::to_string(index) + R"(,"generation":)" + std::to_string(generation);
    text += R"(,"payload":")" + std::string(recordBytes - text.size() - 3, 'x') + R"("})";
    return text;
}

void SaveAllAsOneBatch(benchmark::State& state) {
    const engine::test::TempDir dir;
    const auto store = OpenStore(dir, state);
    if (!store) return;
    int64_t generation = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KeyValueStore::Batch batch;
        for (int i = 0; i < recordCount; ++i) batch.Set("Data+Record" + std::to_string(i), Record(i, generation));
        ++generation;
        state.ResumeTiming();
        if (!store->Write(batch)) state.SkipWithError("batch write failed");
    }
    state.SetBytesProcessed(state.iterations() * recordCount * static_cast<int64_t>(recordBytes));
}
BENCHMARK(SaveAllAsOneBatch)->Unit(benchmark::kMillisecond);

void WriteOneRecord(benchmark::State& state) {
    const engine::test::TempDir dir;
    const auto store = OpenStore(dir, state);
    if (!store) return;
    // Alternating texts: SQLite writes nothing (and syncs nothing) when a row is set to the text it already holds.
    const std::string values[] = {Record(0, 0), Record(0, 1)};
    size_t next = 0;
    for (auto _ : state) {
        if (!store->SetString("Data+User", values[next])) state.SkipWithError("write failed");
        next ^= 1;
    }
}
BENCHMARK(WriteOneRecord)->Unit(benchmark::kMillisecond);

void ReadOneRecord(benchmark::State& state) {
    const engine::test::TempDir dir;
    const auto store = OpenStore(dir, state);
    if (!store || !store->SetString("Data+User", Record(0, 0))) return;
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("Data+User"));
}
BENCHMARK(ReadOneRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
