// Start-up cost of the launcher's creation step with all twelve save records present, and the cost of one save-all,
// on a store file in a temporary save folder (the same SQLite settings the game uses).

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SaveFolder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A save folder holding the store of a well-played profile: long inventory and play-record lists.
class SaveFixture {
public:
    SaveFixture() {
        std::string pattern = (fs::temp_directory_path() / "stillshot-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        engine::SaveFolder::SetSaveDir(dir);
        auto opened = engine::KeyValueStore::Open(engine::KeyValueStore::DefaultFile());
        if (!opened) std::abort();
        engine::KeyValueStore::SetDefault(std::move(opened.store));
        GameSettings::SetTimeHost("");

        GameData::Init();
        auto& user = *GameData::Load<Data::User>();
        user.userStatus = 1;
        user.coin = 123456;
        user.lastOpen = "03/09/2025 21:04:05";
        auto& equip = *GameData::Load<Data::Equip>();
        for (int i = 0; i < 150; ++i) equip.listItem.push_back({1000 + i, i % 40, i < 6 ? i : -1});
        for (int i = 0; i < 30; ++i) equip.listMaterial.push_back({i + 1, 50 + i});
        auto& tracking = *GameData::Load<Data::Tracking>();
        for (int world = 1; world <= 17; ++world) {
            for (int room = 1; room <= 15; ++room) tracking.GetRecord(world, room).count = world * room;
        }
        auto& talent = *GameData::Load<Data::Talent>();
        for (int id = 1; id <= 20; ++id) talent.listData.push_back({id, id * 3});
        auto& battle = *GameData::Load<Data::Battle>();
        for (int i = 0; i < 40; ++i) battle.listAbility.push_back(100 + i);
        if (!GameData::SaveAllDataToLocalDevice()) std::abort();
    }
    ~SaveFixture() {
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        engine::SaveFolder::SetSaveDir({});
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

private:
    fs::path dir;
};

// The launcher's creation step (no subsystem above core registered): frame settings, the twelve records read and
// parsed, the tutorial migration.
void CreationStepWithAllRecords(benchmark::State& state) {
    const SaveFixture save;
    for (auto _ : state) {
        engine::Scene scene;
        scene.CreateGameObject("GameLauncher").AddComponent<GameLauncher>();
        benchmark::DoNotOptimize(GameData::Load<Data::User>());
    }
    state.counters["records"] = 12;
}
BENCHMARK(CreationStepWithAllRecords)->Unit(benchmark::kMillisecond);

// One save-all: twelve records serialised and written in one transaction.
void SaveAll(benchmark::State& state) {
    const SaveFixture save;
    GameData::Init();
    for (auto _ : state) {
        ++GameData::Load<Data::User>()->engagement;
        if (!GameData::SaveAllDataToLocalDevice()) state.SkipWithError("the store refused the save-all");
    }
}
BENCHMARK(SaveAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
