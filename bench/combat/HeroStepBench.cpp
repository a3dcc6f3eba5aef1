// The hero's physics step in a room of 60 monsters: the target search (nearest registered target, the sight sweep,
// and when it is hidden the visible-target search with a sweep per monster in view), movement and the
// invincibility star; then its volley with four extra front arrows, the diagonal, side and rear fans and both
// passes of multishot. The projectiles fired go back to their pool outside the timing.

#define STILLSHOT_ALLOCATION_COUNTERS_ONLY  // the operators are CombatStepBench's
#include "../../tests/combat/CombatTestEntities.h"
#include "bench/support/AllocationCount.h"
#include "combat/CharacterAnimationController.h"
#include "combat/CharacterControl.h"
#include "combat/MoveControl.h"
#include "combat/Target.h"
#include "combat/WeaponControl.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using bench_support::allocations;
using bench_support::countAllocations;

namespace {

using combat_test::TestEntity;

// The hero with the bench's projectile, its physics step callable from here.
class BenchHero : public CharacterControl {
public:
    const engine::GameObject* shot = nullptr;
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return shot; }
    void PhysicsStep() { FixedUpdate(); }
};

struct HeroRoom {
    engine::Scene scene;
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
    BenchHero* hero = nullptr;

    HeroRoom() {
        engine::Scene::SetCurrent(&scene);
        engine::Time::Reset();
        engine::Random::InitState(7);
        combat_test::RegisterTestEntity();
        engine::ComponentRegistry::Register<BenchHero>("BenchHero").Base<CharacterControl>();
        GameHooks::Clear();
        CombatHooks::Clear();
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };
        engine::AnimatorController::Add("Animators/BenchHero", nlohmann::json::parse(R"({
          "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 },
                          { "name": "WeaponID", "type": "int", "default": 1 } ],
          "layers": [ { "name": "Base", "defaultState": "Idle",
            "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Run", "length": 0.6, "loop": true },
                        { "name": "Attack", "length": 0.5, "speedParameter": "AttackSpeed" },
                        { "name": "Die", "length": 1 } ] } ] })"));
        const engine::GameObject& shot = combat_test::ShippedWith(
            "BulletPrefab/HeroBullet_Bow", "BulletPrefab/BenchHeroShot",
            nlohmann::json::array({{{"type", "TestBullet"}, {"root", "Model"}, {"trail", ""}}}));

        // walls and pillars; a pillar stands between the hero and the nearest monster, so the search sweeps
        auto box = [&](engine::Vector3 at, engine::Vector3 size, const char* layer) {
            engine::GameObject& o = scene.CreateGameObject("Box");
            o.SetLayer(engine::Layers::NameToLayer(layer));
            o.transform().SetPosition(at);
            o.AddComponent<engine::BoxCollider>().SetSize(size);
        };
        box({-6, 1, 0}, {1, 2, 29}, "Wall");
        box({6, 1, 0}, {1, 2, 29}, "Wall");
        box({0, 1, 1.2f}, {1.2f, 2, 0.4f}, "Obstacle");
        for (int i = 0; i < 12; ++i) {
            box({engine::Random::Range(-4.0f, 4.0f), 1, engine::Random::Range(3.0f, 12.0f)}, {0.8f, 2, 0.8f},
                "Obstacle");
        }
        for (int i = 0; i < 60; ++i) {
            const engine::Vector3 at =
                i == 0 ? engine::Vector3(0, 0, 2.0f)
                       : engine::Vector3(engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(-3.0f, 12.0f));
            engine::GameObject& m = scene.CreateGameObject("Monster");
            m.SetLayer(engine::Layers::NameToLayer("Enemy"));
            m.transform().SetPosition(at);
            scene.CreateGameObject("Model", &m.transform());
            auto& body = m.AddComponent<engine::CapsuleCollider>();
            body.SetCenter({0, 0.5f, 0});
            body.SetRadius(0.4f);
            m.AddComponent<engine::Rigidbody>().isKinematic = true;
            TestEntity& monster = m.AddComponent<TestEntity>();
            monster.Initiallize();
            monster.health = 1e6f;
            Target::Subscribe(monster);
            monsters.emplace_back(&m);
        }

        // the hero, as its template builds it
        engine::GameObject& object = scene.CreateGameObject("Hero");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        object.transform().SetPosition({0, 0, 0});
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        model.AddComponent<engine::Animator>().SetControllerPath("Animators/BenchHero");
        model.AddComponent<CharacterAnimationController>();
        engine::GameObject& firePoint = scene.CreateGameObject("FirePoint", &model.transform());
        firePoint.transform().SetLocalPosition({0, 0.5f, 0.45f});
        object.AddComponent<engine::CapsuleCollider>().SetRadius(0.35f);
        object.AddComponent<engine::Rigidbody>();
        hero = &object.AddComponent<BenchHero>();
        hero->shot = &shot;
        hero->targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        hero->obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        hero->bulletPosition = &firePoint;
        hero->viewRadius = 14;
        Stats stats;
        stats.hp.baseValue = 1000;
        stats.damageBullet.baseValue = 40;
        stats.attackSpeedPercent.baseValue = 100;
        stats.frontArrow.baseValue = stats.diagonalArrows.baseValue = stats.sideArrows.baseValue = 1;
        stats.rearArrows.baseValue = stats.multishot.baseValue = stats.invinvibilityStar.baseValue = 1;
        hero->InitStats(stats);
        hero->abilityStats.frontArrowCount = 4;
        hero->abilityStats.diagonalArrowCount = hero->abilityStats.sideArrowCount = 1;
        hero->abilityStats.rearArrowCount = 1;
        hero->OnInit();
        hero->Recalculate();
        scene.Frame(0.02f);
        for (int i = 0; i < 50; ++i) {  // warm up: the pool at its size, parked between volleys as when timed
            Step();
            Park();
        }
    }
    ~HeroRoom() {
        CombatHooks::Clear();
        Target::Destroy();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        engine::AnimatorController::ClearCache();
        engine::Scene::SetCurrent(nullptr);
    }

    // One physics step with a fresh search, then the volley: both passes of multishot, fired here at once (the
    // game fires the second 100 ms later from a delay).
    void Step() {
        hero->SetTarget(nullptr);
        hero->PhysicsStep();
        hero->weaponControl->multishot = false;
        hero->weaponControl->Attack(-10);
        hero->weaponControl->Attack(-10);
    }
    void Park() {
        const engine::Transform* holder = ObjectPool::FindGroup("Bullets");
        if (!holder) return;
        flying.clear();
        for (engine::Transform* child : holder->children()) {
            if (child->gameObject().activeSelf()) flying.emplace_back(&child->gameObject());
        }
        projectilesPerStep = static_cast<int>(flying.size());
        for (const auto& shot : flying) {
            if (engine::GameObject* object = shot.Get()) ObjectPool::Despawn(*object);
        }
    }
    std::vector<engine::Ref<engine::GameObject>> flying;
    int projectilesPerStep = 0;
};

void HeroStep(benchmark::State& state) {
    auto room = std::make_unique<HeroRoom>();
    allocations = 0;
    for (auto _ : state) {
        countAllocations = true;
        room->Step();
        countAllocations = false;
        state.PauseTiming();
        room->Park();
        state.ResumeTiming();
    }
    state.counters["allocations/step"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["projectiles/step"] = static_cast<double>(room->projectilesPerStep);
}
BENCHMARK(HeroStep)->Unit(benchmark::kMicrosecond);

}  // namespace
