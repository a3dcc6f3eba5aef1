// One step of a fight in a boss room: 60 test monsters walking with their HP bars, 400 projectiles of mixed kinds
// (plain, piercing, bouncing) sweeping and hitting, and 50 floating numbers drifting; each step is one fixed step
// and one frame of game logic, without rendering. Projectiles that end are fired again through the gun at once, so
// the count holds. Time per step and heap allocations per step once warmed up. CombatStepDrawn also builds each
// frame's draw lists (the CPU side of rendering, on the null back-end).

#include "bench/support/AllocationCount.h"
#include "combat/MoveControl.h"
#include "combat/WeaponControl.h"
#include "core/ui/UISlider.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"
#include "tests/combat/CombatTestEntities.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

using bench_support::allocations;
using bench_support::countAllocations;

namespace {

using combat_test::TestBullet;
using combat_test::TestEntity;

constexpr float step = 0.02f;
constexpr float halfWidth = 5.5f;  // the boss room is 11 x 27
constexpr float halfDepth = 13.5f;
constexpr int monsterCount = 60;
constexpr int projectileCount = 400;
constexpr int numberCount = 50;

long hitsDealt = 0;

// Walks straight through its movement object and turns back at the room's edge; never dies (health refills).
class BenchMonster : public TestEntity {
public:
    std::unique_ptr<MoveControl> move;
    engine::Vector2 heading{1, 0};

    void TakeDamage(int damage, HitSource source, HitType type, EntityBase* attacker, bool animation) override {
        ++hitsDealt;
        health = 1e6f;  // an endless fight
        TestEntity::TakeDamage(damage, source, type, attacker, animation);
        hits.clear();
    }

protected:
    void FixedUpdate() override {
        const engine::Vector3 p = transform().position();
        if (std::abs(p.x) > halfWidth - 1.0f && p.x * heading.x > 0) heading.x = -heading.x;
        if (std::abs(p.z) > halfDepth - 1.0f && p.z * heading.y > 0) heading.y = -heading.y;
        move->SetDirection(heading);
        move->SetRotate(heading, true);
        move->Move();
    }
};

// The room: its walls and pillars, the monsters with their bars, three guns firing the three kinds.
struct BossRoom {
    engine::Scene scene;
    engine::RectTransform* canvas = nullptr;
    std::unique_ptr<combat_test::TestHud> hud;
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
    std::vector<TestEntity*> guns;
    std::vector<std::unique_ptr<WeaponControl>> weapons;
    const engine::GameObject* shots[3] = {};
    const engine::GameObject* spark = nullptr;
    int numbersShown = 0;
    int nextKind = 0;

    explicit BossRoom(bool drawn) {
        engine::Scene::SetCurrent(&scene);
        engine::Time::Reset();
        engine::Random::InitState(42);
        combat_test::RegisterTestEntity();
        engine::ComponentRegistry::Register<BenchMonster>("BenchMonster").Base<EntityBase>();
        GameHooks::Clear();
        CombatHooks::Clear();

        // no rendering unless asked: the null back-end, and no frame built each step
        canvas = &combat_test::TopDownScreen(scene);
        scene.GetSystem<engine::RenderSystem>().drawEachFrame = drawn;
        hud = std::make_unique<combat_test::TestHud>(*canvas);
        // 50 numbers afloat at a time: a hit shows one while fewer are up (counted once a step, see Step)
        CombatHooks::createHPChange = [this](engine::Transform& target, int damage, HitType type) {
            if (numbersShown >= numberCount) return;
            hud->Number(target, damage, type);
            ++numbersShown;
        };
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };
        spark =
            &engine::Templates::Add("ParticlePrefab/BenchSpark", nlohmann::json::parse(R"({"name": "BenchSpark"})"));
        CombatHooks::hitParticle = [this] { return spark; };

        // projectiles of three kinds on the shipped models
        const char* models[] = {"BulletPrefab/HeroBullet_Default", "BulletPrefab/HeroBullet_Bow",
                                "BulletPrefab/HeroBullet_Shuriken"};
        for (int k = 0; k < 3; ++k) {
            shots[k] = &combat_test::ShippedWith(models[k], "BulletPrefab/BenchShot" + std::to_string(k),
                                                 nlohmann::json::array({{{"type", "TestBullet"},
                                                                         {"root", "Model"},
                                                                         {"trail", ""},
                                                                         {"speed", 9 + 2 * k},
                                                                         {"knockbackForce", 2}}}));
        }

        // 4 walls and 20 pillars
        auto box = [&](engine::Vector3 at, engine::Vector3 size, const char* layer) {
            engine::GameObject& o = scene.CreateGameObject("Box");
            o.SetTag("Obstacle");
            o.SetLayer(engine::Layers::NameToLayer(layer));
            o.transform().SetPosition(at);
            o.AddComponent<engine::BoxCollider>().SetSize(size);
        };
        box({-halfWidth - 0.5f, 1, 0}, {1, 2, 29}, "Wall");
        box({halfWidth + 0.5f, 1, 0}, {1, 2, 29}, "Wall");
        box({0, 1, -halfDepth - 0.5f}, {13, 2, 1}, "Wall");
        box({0, 1, halfDepth + 0.5f}, {13, 2, 1}, "Wall");
        for (int i = 0; i < 20; ++i) {
            box({engine::Random::Range(-4.0f, 4.0f), 1, engine::Random::Range(-12.0f, 12.0f)}, {0.8f, 2, 0.8f},
                "Obstacle");
        }

        // 60 monsters with their bars
        for (int i = 0; i < monsterCount; ++i) {
            engine::GameObject& m = scene.CreateGameObject("Monster");
            m.SetLayer(engine::Layers::NameToLayer("Enemy"));
            m.transform().SetPosition({engine::Random::Range(-4.0f, 4.0f), 0, engine::Random::Range(-12.0f, 12.0f)});
            scene.CreateGameObject("Model", &m.transform());
            auto& body = m.AddComponent<engine::CapsuleCollider>();
            body.SetCenter({0, 0.5f, 0});
            body.SetRadius(0.4f);
            m.AddComponent<engine::Rigidbody>().isKinematic = true;
            BenchMonster& monster = m.AddComponent<BenchMonster>();
            monster.Initiallize();
            monster.stats.hp.baseValue = 1000000;
            monster.health = 1e6f;
            monster.currentMoveSpeed = engine::Random::Range(1.0f, 3.0f);
            const float angle = engine::Random::Range(0.0f, 6.28f);
            monster.heading = {std::cos(angle), std::sin(angle)};
            monster.move = std::make_unique<MoveControl>(monster);
            monster.sliderBase = CombatHooks::GetHpSliderMonster(m.transform());
            monsters.emplace_back(&m);
        }

        // three guns at the room's foot: plain, piercing and bouncing shooters
        for (int k = 0; k < 3; ++k) {
            TestEntity& gun = TestEntityAt({-3.0f + 3.0f * k, 0, -halfDepth + 0.8f});
            gun.targetLayerMask = engine::Layers::GetMask({"Enemy"});
            gun.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
            gun.stats.damageBullet.baseValue = 40;
            gun.stats.critChancePercent.baseValue = 20;
            gun.stats.bulletEjectDmgReducePercent.baseValue = -33;
            gun.abilityStats.piercingShot = k == 1 ? 1 : 0;
            gun.abilityStats.bounceWall = k == 2 ? 1 : 0;
            gun.abilityStats.bounceTime = 3;
            gun.bulletTemplate = shots[k];
            guns.push_back(&gun);
            weapons.push_back(std::make_unique<WeaponControl>(gun, nullptr));
        }
        // the pools filled before the fight, each kind as deep as the whole count (the kinds' shares drift)
        for (const engine::GameObject* shot : shots) ObjectPool::Prespawn(*shot, projectileCount, "Bullets");
        ObjectPool::Prespawn(*spark, 2 * monsterCount, "Particles");
        Refill();
        // warm up: every pool at its size (a bouncing shot lives some 300 steps), every first frame done
        for (int i = 0; i < 600; ++i) Step();
    }
    ~BossRoom() {
        CombatHooks::Clear();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        engine::Scene::SetCurrent(nullptr);
    }

    TestEntity& TestEntityAt(engine::Vector3 at) {
        engine::GameObject& o = scene.CreateGameObject("Gun");
        o.SetLayer(engine::Layers::NameToLayer("Player"));
        o.transform().SetPosition(at);
        scene.CreateGameObject("Model", &o.transform());
        TestEntity& entity = o.AddComponent<TestEntity>();
        entity.Initiallize();
        return entity;
    }

    [[nodiscard]] int CountChildren(const char* group) const {
        const engine::Transform* holder = ObjectPool::FindGroup(group);
        if (!holder) return 0;
        int active = 0;
        for (const engine::Transform* child : holder->children()) active += child->gameObject().activeSelf() ? 1 : 0;
        return active;
    }
    [[nodiscard]] int CountNumbers() const {
        int active = 0;
        for (const engine::Transform* child : canvas->children()) {
            active += child->gameObject().activeSelf() && child->gameObject().GetComponent<HPChangeLabel>() ? 1 : 0;
        }
        return active;
    }

    // Projectiles that ended are fired again, each gun aiming its fan up the room at a spread of angles.
    void Refill() {
        int missing = projectileCount - CountChildren("Bullets");
        for (; missing > 0; --missing) {
            const int k = nextKind++ % 3;  // the kinds take turns across steps, so the mix holds
            TestEntity& gun = *guns[static_cast<std::size_t>(k)];
            gun.root->SetLocalEulerAngles({0, engine::Random::Range(-50.0f, 50.0f), 0});
            weapons[static_cast<std::size_t>(k)]->CreateBulletFront(1, 0);
        }
        // the sparks of the hits go back to their pool, as their effect does once played
        if (engine::Transform* sparks = ObjectPool::FindGroup("Particles")) {
            for (engine::Transform* child : sparks->children()) {
                if (child->gameObject().activeSelf()) ObjectPool::Despawn(child->gameObject());
            }
        }
    }

    void Step() {
        numbersShown = CountNumbers();
        scene.Frame(step);  // exactly one fixed step and one frame
        Refill();
    }
};

void Fight(benchmark::State& state, bool drawn) {
    auto room = std::make_unique<BossRoom>(drawn);
    hitsDealt = 0;
    allocations = 0;
    countAllocations = true;
    for (auto _ : state) room->Step();
    countAllocations = false;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocations/step"] = static_cast<double>(allocations) / steps;
    state.counters["hits/step"] = static_cast<double>(hitsDealt) / steps;
    state.counters["projectiles"] = room->CountChildren("Bullets");
    state.counters["numbers"] = room->CountNumbers();
}
void CombatStep(benchmark::State& state) { Fight(state, false); }
void CombatStepDrawn(benchmark::State& state) { Fight(state, true); }
BENCHMARK(CombatStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(CombatStepDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
