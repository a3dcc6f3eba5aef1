// The run's two costs that a player could feel. SpawnRoom: building the largest boss room of the last chapter
// (room model, obstacles, the wave, the navigation mesh, the hero's place), which must hide inside the gate's fade
// (goal under 30 ms). RunStats: the hero's stats from its row, a full inventory (six equipped items of the top
// quality and level among forty more) and every talent at its top level.

#include "bench/support/ShippedGame.h"
#include "combat/EnemyBase.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/ObjectPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "run/LevelManager.h"

#include <benchmark/benchmark.h>

namespace {

// The run's hero stands in the room; nothing more is asked of it here.
class BenchHero : public EntityBase {
public:
    [[nodiscard]] bool IsDead() const override { return false; }
    [[nodiscard]] float TurnSpeed() const override { return 800; }
    [[nodiscard]] float MoveSpeed() const override { return 3; }
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return nullptr; }
    void TakeDamage(int, HitSource, HitType, EntityBase*, bool) override {}
    void InstallAbility(Ability ability) override { abilityList.push_back(std::move(ability)); }
    void UninstallAbility(const Ability&) override {}
    void TriggerAbility(const Ability&) override {}
};

constexpr int topTalentLevel = 10;

struct Game {
    engine::Scene scene;
    engine::GameObject* heroTemplate = nullptr;

    Game() {
        bench_support::LoadShippedGame();
        auto& user = *GameData::Load<Data::User>();
        user.userStatus = 1;
        user.level = 60;
        user.isPassTutorial = true;
        GameData::Load<Data::Hero>()->SetDefaultHero(1);
        FullInventory();
        bench_support::BuildRunScene(scene);
        engine::GameObject& hero = scene.CreateGameObject("Hero");
        hero.AddComponent<BenchHero>();
        hero.SetActive(false);
        heroTemplate = &hero;
        LevelManager::Instance().heroTemplate = heroTemplate;
    }

    // Six equipped items of the top quality at level 60 (weapon, armour, two rings, gloves, boots) and forty in
    // the bag; every talent at its top level.
    static void FullInventory() {
        auto& equip = *GameData::Load<Data::Equip>();
        equip.listItem.clear();
        const int equipped[] = {6, 30, 60, 66, 90, 114};  // item id 6k + 1 + quality of looks 0, 4, 9, 10, 14, 18
        for (int slot = 0; slot < 6; ++slot) equip.listItem.push_back({equipped[slot], 60, slot});
        for (int i = 0; i < 40; ++i) equip.listItem.push_back({1 + (i * 7) % 132, 1 + i, -1});
        auto& talents = *GameData::Load<Data::Talent>();
        for (int id = 1; id <= 11; ++id) {
            for (int level = 0; level < topTalentLevel; ++level) talents.Upgrade(id);
        }
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void SpawnRoom(benchmark::State& state) {
    Game& game = TheGame();
    LevelManager& run = LevelManager::Instance();
    const engine::Debug::ScopedSilence quiet;
    GameData::Load<Data::Battle>()->selectChapter = 17;
    run.chapterId = 17;
    const Config::Stage* stages = GameConfig::GetStage(17);
    const int boss = static_cast<int>(stages->listData.size());
    run.OnClickPlayButton(false, false);
    for (auto _ : state) {
        run.ClearMap();
        run.currentRoomIndex = boss;
        run.SpawnRoom(true, false);
        benchmark::DoNotOptimize(run.listMonster.size());
        state.PauseTiming();
        game.scene.Frame(1.0f / 60);  // the deferred destruction of the last room
        state.ResumeTiming();
    }
    state.counters["monsters"] = static_cast<double>(run.listMonster.size());
    state.counters["obstacles"] = static_cast<double>(run.listProps.size());
    run.HomeScreen();
}
BENCHMARK(SpawnRoom)->Unit(benchmark::kMillisecond);

void RunStats(benchmark::State& state) {
    (void)TheGame();
    const LevelManager& run = LevelManager::Instance();
    int hp = 0;
    for (auto _ : state) {
        const Stats stats = run.GetStatsFromHeroConfig();
        hp = stats.hp.baseValue;
        benchmark::DoNotOptimize(hp);
    }
    state.counters["hp"] = hp;
}
BENCHMARK(RunStats)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
