// One frame of the heaviest boss fight: the spider queen (Monster_28) in chapter 10's boss hall with 30 of her
// creeps (row 201) chasing, against the shipped hero standing still and firing its full volley (four extra front
// arrows, the diagonal, side and rear fans, multishot) at the nearest monster by itself, its projectiles flying and
// hitting. Monsters and creeps cannot die, the hero cannot fall, so the fight stays at its heaviest. Each step is one
// frame of game logic with physics, without rendering. Time per frame.

#include "bench/support/ShippedGame.h"
#include "combat/CharacterControl.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "enemies/monsters/Boss.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "run/LevelManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr float frame = 1.0f / 60;
constexpr int creepCount = 30;
constexpr int bossChapter = 10;  // the spider queen's hall

struct BossHall {
    engine::Scene scene;

    BossHall() {
        engine::Time::Reset();
        engine::Random::InitState(28);
        bench_support::LoadShippedGame();
        GameData::Load<Data::User>()->isPassTutorial = true;
        bench_support::BuildRunScene(scene);

        // the boss hall as the run builds it, the queen from its map
        const engine::Debug::ScopedSilence quiet;
        LevelManager& run = LevelManager::Instance();
        GameData::Load<Data::Battle>()->selectChapter = bossChapter;
        run.currentRoomIndex = static_cast<int>(GameConfig::GetStage(bossChapter)->listData.size());
        run.OnClickPlayButton(true, false);
        Boss* queen = nullptr;
        for (const auto& held : run.listMonster) {
            if (auto* boss = held ? held->GetComponent<Boss>() : nullptr) queen = boss;
        }
        CharacterControl* hero = run.mainCharacter.Get();
        if (!queen || !hero) std::abort();
        // the hero's full volley, standing at the entry
        hero->stats.hp.baseValue = 1e9f;
        hero->health = 1e9f;
        hero->stats.frontArrow.baseValue = hero->stats.diagonalArrows.baseValue = 1;
        hero->stats.sideArrows.baseValue = hero->stats.rearArrows.baseValue = hero->stats.multishot.baseValue = 1;
        hero->abilityStats.frontArrowCount = 4;
        hero->abilityStats.diagonalArrowCount = hero->abilityStats.sideArrowCount = 1;
        hero->abilityStats.rearArrowCount = 1;
        hero->Recalculate();
        for (int i = 0; i < 240; ++i) Frame();  // the fight in full swing: the queen's summons, volleys in flight

        // her creeps topped up to thirty (she summons more as the fight goes on)
        const auto* creep = GameResource::Get("MonsterPrefab").GetResource<engine::GameObject>("201");
        if (!creep) std::abort();
        int creeps = 0;
        for (const auto& held : run.listMonster) {
            const auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
            creeps += monster && monster != queen && !monster->IsDead() ? 1 : 0;
        }
        for (int i = creeps; i < creepCount; ++i) {
            const engine::Vector3 at{-2.25f + static_cast<float>(i % 10) * 0.5f, 0,
                                     -1.0f + static_cast<float>(i / 10) * 1.2f};
            run.SpawnMonster(*creep, at, 201, true);
        }
        for (int i = 0; i < 60; ++i) Frame();
    }
    void Frame() {
        scene.Frame(frame);
        Restore();
    }
    // Nothing in the hall can die.
    static void Restore() {
        LevelManager& run = LevelManager::Instance();
        if (CharacterControl* hero = run.mainCharacter.Get()) hero->health = 1e9f;
        for (const auto& held : run.listMonster) {
            if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) monster->health = 1e9f;
        }
    }
    ~BossHall() { ObjectPool::DestroyAll(); }
};

void BossFight(benchmark::State& state) {
    BossHall hall;
    LevelManager& run = LevelManager::Instance();
    long flying = 0;
    long frames = 0;
    for (auto _ : state) {
        hall.scene.Frame(frame);
        state.PauseTiming();
        BossHall::Restore();
        if (const engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (const engine::Transform* child : bullets->children()) flying += child->gameObject().activeSelf();
        }
        ++frames;
        state.ResumeTiming();
    }
    state.counters["monsters"] = static_cast<double>(run.listMonster.size());
    state.counters["projectiles"] = static_cast<double>(flying) / static_cast<double>(frames);
}
// four seconds of the fight, so the queen adds few creeps to her thirty while it is timed
BENCHMARK(BossFight)->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
