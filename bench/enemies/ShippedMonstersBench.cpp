// One frame of a crowded room of the shipped monsters: 60 regular monsters of every species (walkers, shooters,
// the jumper, chasers, fliers, dashers, burrowers) spawned by the run into the largest room of the last chapter,
// thinking along the navigation mesh, animating and firing their shots at a hero that never falls. Each step is
// one frame of game logic without rendering. Time per frame.

#include "bench/support/ShippedGame.h"
#include "combat/CharacterControl.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "run/LevelManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr float frame = 1.0f / 60;
constexpr int monsterCount = 60;
constexpr int species[] = {2, 3, 4, 5, 6, 12, 13, 14, 15, 16, 22, 25, 26, 32, 33, 35, 36, 112};

// The hero as the run spawns it (a character: the run takes no other), standing in the room without firing and
// taking every hit without falling.
class StandingHero : public CharacterControl {
public:
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return nullptr; }
    void TakeDamage(int, HitSource, HitType, EntityBase*, bool) override {}

protected:
    void FixedUpdate() override {}
};

struct ShippedRoom {
    engine::Scene scene;

    ShippedRoom() {
        engine::Time::Reset();
        engine::Random::InitState(77);
        bench_support::LoadShippedGame();
        GameData::Load<Data::User>()->isPassTutorial = true;
        bench_support::BuildRunScene(scene);
        engine::ComponentRegistry::Register<StandingHero>("StandingHero").Base<CharacterControl>();
        engine::GameObject& hero = scene.CreateGameObject("Hero");
        hero.SetTag("Player");
        hero.SetLayer(engine::Layers::NameToLayer("Player"));
        scene.CreateGameObject("Model", &hero.transform());
        auto& body = hero.AddComponent<engine::CapsuleCollider>();
        body.SetCenter({0, 0.5f, 0});
        body.SetRadius(0.3f);
        body.SetHeight(1.0f);
        hero.AddComponent<engine::Rigidbody>().isKinematic = true;
        StandingHero& standing = hero.AddComponent<StandingHero>();
        standing.targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        standing.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        hero.SetActive(false);
        LevelManager& run = LevelManager::Instance();
        run.heroTemplate = &hero;

        // the boss hall of the last chapter, without its boss: 11 x 27 tiles
        const engine::Debug::ScopedSilence quiet;
        GameData::Load<Data::Battle>()->selectChapter = 17;
        run.OnClickPlayButton(false, false);
        run.ClearMap();
        run.currentRoomIndex = static_cast<int>(GameConfig::GetStage(17)->listData.size());
        run.SpawnRoom(false, false);
        for (int i = 0; i < monsterCount; ++i) {
            const int id = species[i % std::size(species)];
            const auto* found = GameResource::Get("MonsterPrefab").GetResource<engine::GameObject>(std::to_string(id));
            if (!found) std::abort();
            const engine::Vector3 at{-2.25f + static_cast<float>(i % 10) * 0.5f, 0,
                                     -2.0f + static_cast<float>(i / 10) * 1.1f};
            run.SpawnMonster(*found, at, id, false);
        }
        for (int i = 0; i < 120; ++i) scene.Frame(frame);  // the room in full swing
    }
    ~ShippedRoom() { ObjectPool::DestroyAll(); }
};

void MonsterThinkShipped(benchmark::State& state) {
    ShippedRoom room;
    long flying = 0;
    long frames = 0;
    for (auto _ : state) {
        room.scene.Frame(frame);
        if (const engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (const engine::Transform* child : bullets->children()) flying += child->gameObject().activeSelf();
        }
        ++frames;
    }
    state.counters["monsters"] = static_cast<double>(LevelManager::Instance().listMonster.size());
    state.counters["hero"] = LevelManager::Instance().mainCharacter.Get() ? 1 : 0;
    state.counters["projectiles"] = static_cast<double>(flying) / static_cast<double>(frames);
}
BENCHMARK(MonsterThinkShipped)->Unit(benchmark::kMillisecond);

}  // namespace
