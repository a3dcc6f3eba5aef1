// Start-up cost of the launcher's creation step with all twelve save records present, and the cost of one save-all
// beside raw SQLite writing the same twelve texts, on store files in a temporary save folder (the same SQLite
// settings the game uses).

#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameSettings.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SaveFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// One save-all as the game makes it at a pause: one record changed since the last one (the usual case), compared
// with the twelve records and written in one transaction.
void SaveAll(benchmark::State& state) {
    const SaveFixture save;
    GameData::Init();
    for (auto _ : state) {
        ++GameData::Load<Data::User>()->engagement;
        if (!GameData::SaveAllDataToLocalDevice()) state.SkipWithError("the store refused the save-all");
    }
}
BENCHMARK(SaveAll)->Unit(benchmark::kMillisecond);

// The worst case: every record changed, so all twelve are printed and written.
void SaveAllEveryRecordChanged(benchmark::State& state) {
    const SaveFixture save;
    GameData::Init();
    for (auto _ : state) {
        ++GameData::Load<Data::User>()->engagement;
        ++GameData::Load<Data::Setting>()->language;
        GameData::Load<Data::Talent>()->Upgrade(1);
        ++GameData::Load<Data::Shop>()->freeCoinAdWatched;
        ++GameData::Load<Data::DailyReward>()->login;
        ++GameData::Load<Data::DailyGift>()->claim;
        GameData::Load<Data::Hero>()->listData.push_back({1, 1});
        ++GameData::Load<Data::Equip>()->listItem.front().level;
        ++GameData::Load<Data::Battle>()->coin;
        GameData::Load<Data::Tutorial>()->unlockEquip = !GameData::Load<Data::Tutorial>()->unlockEquip;
        GameData::Load<Data::Monetization>()->dailyPackSupply = !GameData::Load<Data::Monetization>()->dailyPackSupply;
        GameData::Load<Data::Tracking>()->AddRecord(1, 1);
        if (!GameData::SaveAllDataToLocalDevice()) state.SkipWithError("the store refused the save-all");
        if (GameData::Load<Data::Hero>()->listData.size() > 64) GameData::Load<Data::Hero>()->listData.clear();
    }
}
BENCHMARK(SaveAllEveryRecordChanged)->Unit(benchmark::kMillisecond);

// The yardstick: raw SQLite with the store's settings (WAL, a full sync at each commit) writing the same twelve
// texts in one transaction, the texts made beforehand. As in SaveAll, one of them differs from the stored one each
// time (the user record takes turns between two texts): SQLite skips rewriting a row whose text is unchanged, so
// twelve unchanged texts would commit nothing and never wait for the disk.
void RawSqliteBatchOfTwelveTexts(benchmark::State& state) {
    const SaveFixture save;
    GameData::Init();
    std::vector<std::pair<std::string, std::string>> texts = {
        {"Data+User", RecordJson::Write(*GameData::Load<Data::User>())},
        {"Data+Setting", RecordJson::Write(*GameData::Load<Data::Setting>())},
        {"Data+Talent", RecordJson::Write(*GameData::Load<Data::Talent>())},
        {"Data+Shop", RecordJson::Write(*GameData::Load<Data::Shop>())},
        {"Data+DailyReward", RecordJson::Write(*GameData::Load<Data::DailyReward>())},
        {"Data+DailyGift", RecordJson::Write(*GameData::Load<Data::DailyGift>())},
        {"Data+Hero", RecordJson::Write(*GameData::Load<Data::Hero>())},
        {"Data+Equip", RecordJson::Write(*GameData::Load<Data::Equip>())},
        {"Data+Battle", RecordJson::Write(*GameData::Load<Data::Battle>())},
        {"Data+Tutorial", RecordJson::Write(*GameData::Load<Data::Tutorial>())},
        {"Data+Monetization", RecordJson::Write(*GameData::Load<Data::Monetization>())},
        {"Data+Tracking", RecordJson::Write(*GameData::Load<Data::Tracking>())},
    };
    std::size_t bytes = 0;
    for (const auto& [key, text] : texts) bytes += text.size();
    ++GameData::Load<Data::User>()->engagement;
    std::string otherUserText = RecordJson::Write(*GameData::Load<Data::User>());
    const std::string file = (engine::SaveFolder::SaveDir() / "raw.db").string();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT);",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the raw SQLite file");
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* set = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &set, nullptr);
    for (auto _ : state) {
        texts.front().second.swap(otherUserText);
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& [key, text] : texts) {
            sqlite3_bind_text(set, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(set, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            ok = ok && sqlite3_step(set) == SQLITE_DONE;
            sqlite3_reset(set);
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_finalize(set);
    sqlite3_close(db);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(RawSqliteBatchOfTwelveTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
