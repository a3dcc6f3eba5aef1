// One frame of a hero with 20 abilities firing into a room of 60 monsters: multishot, four extra front arrows,
// pierce, ricochet, a blaze, a freeze and a chain lightning on hit, and stat boosts. Each iteration fires both
// passes of a volley and runs one frame: the projectiles fly and hit, trigger the on-hit abilities and the element
// routines tick. The projectiles go back to their pool outside the timing every few frames.

#include "combat/CharacterControl.h"
#include "combat/PlayerBullet.h"
#include "combat/WeaponControl.h"
#include "combat/abilities/AbilityCatalogue.h"
#include "core/AbilityClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/combat/CombatTestEntities.h"
#include "tests/combat/abilities/ElementTestAbility.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using combat_test::ElementTestAbility;
using combat_test::TestEntity;

class StormHero : public CharacterControl {
public:
    const engine::GameObject* shot = nullptr;
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return shot; }
};

struct StormRoom {
    engine::Scene scene;
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
    StormHero* hero = nullptr;
    int frames = 0;

    StormRoom() {
        engine::Scene::SetCurrent(&scene);
        engine::Time::Reset();
        engine::Random::InitState(11);
        combat_test::RegisterTestEntity();
        engine::ComponentRegistry::Register<StormHero>("StormHero").Base<CharacterControl>();
        GameHooks::Clear();
        CombatHooks::Clear();
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };
        const engine::GameObject& shot = combat_test::ShippedWith(
            "BulletPrefab/HeroBullet_Bow", "BulletPrefab/StormShot",
            nlohmann::json::array({{{"type", "PlayerBullet"}, {"speed", 14}, {"root", "Model"}, {"trail", ""}}}));

        // 60 monsters in front of the hero, close enough for chains and ricochets
        for (int i = 0; i < 60; ++i) {
            engine::GameObject& m = scene.CreateGameObject("Monster");
            m.SetLayer(engine::Layers::NameToLayer("Enemy"));
            m.transform().SetPosition({engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(1.5f, 12.0f)});
            scene.CreateGameObject("Model", &m.transform());
            auto& body = m.AddComponent<engine::CapsuleCollider>();
            body.SetCenter({0, 0.5f, 0});
            body.SetRadius(0.4f);
            m.AddComponent<engine::Rigidbody>().isKinematic = true;
            TestEntity& monster = m.AddComponent<TestEntity>();
            monster.Initiallize();
            monster.health = 1e9f;
            monster.stats.hp.baseValue = 1000000000;
            monsters.emplace_back(&m);
        }

        engine::GameObject& object = scene.CreateGameObject("Hero");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        engine::GameObject& firePoint = scene.CreateGameObject("FirePoint", &object.transform());
        firePoint.transform().SetLocalPosition({0, 0.5f, 0.45f});
        hero = &object.AddComponent<StormHero>();
        hero->shot = &shot;
        hero->isMoving = true;  // the bench fires the volleys itself
        hero->targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        hero->obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        hero->bulletPosition = &firePoint;
        Stats stats;
        stats.hp.baseValue = 1000;
        stats.damageBullet.baseValue = 100;
        stats.attackSpeedPercent.baseValue = 100;
        hero->InitStats(stats);
        hero->abilityStats.ricochetTime = 3;
        hero->OnInit();

        // 20 abilities: 17 of the catalogue and the three elements
        AbilityCatalogue::Register();
        int id = 1;
        auto install = [&](const std::string& className) {
            std::shared_ptr<Config::AbilityBase> ability = AbilityClassRegistry::Create(className);
            ability->id = id++;
            ability->stack = 1;
            hero->InstallAbility(ability);
        };
        for (const char* name :
             {"Multishot", "FrontArrow", "FrontArrow", "FrontArrow", "FrontArrow", "PiercingShot", "Ricochet",
              "AtkBoostMajor", "AtkBoostMinor", "AtsBoostMajor", "AtsBoostMinor", "CritMaster", "CritMasterMinor",
              "DodgeMaster", "Headshot", "KillMonsterLessHp", "Fury"}) {
            install(name);
        }
        hero->InstallAbility(ElementTestAbility::Make(ElementTestAbility::Kind::Blaze, 100));
        hero->InstallAbility(ElementTestAbility::Make(ElementTestAbility::Kind::Freeze, 101));
        hero->InstallAbility(ElementTestAbility::Make(ElementTestAbility::Kind::Lightning, 102));
        for (int i = 0; i < 120; ++i) Frame();  // warm up: pools at size, routines running
    }
    ~StormRoom() {
        CombatHooks::Clear();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        engine::Scene::SetCurrent(nullptr);
    }

    void Frame() {
        hero->weaponControl->multishot = false;
        hero->weaponControl->Attack(-10);
        hero->weaponControl->Attack(-10);
        scene.Frame(1.0f / 60);
        ++frames;
    }
};

void AbilityStorm(benchmark::State& state) {
    auto room = std::make_unique<StormRoom>();
    for (auto _ : state) {
        room->Frame();
        if (room->frames % 30 == 0) {
            state.PauseTiming();
            ObjectPool::DespawnGroup("Bullets");
            state.ResumeTiming();
        }
    }
    state.counters["abilities"] = static_cast<double>(room->hero->abilityList.size());
}
BENCHMARK(AbilityStorm)->Unit(benchmark::kMicrosecond);

}  // namespace
