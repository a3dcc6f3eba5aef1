// A boss room under load: 400 projectiles each sweeping an oriented box per fixed step against 60 moving monsters
// (a body capsule under a trigger capsule, as monster templates carry them) and 80 static boxes, with the
// projectiles' own trigger boxes producing trigger events on the monsters. Time per fixed step.

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

using bench_support::allocations;
using bench_support::countAllocations;

namespace engine {
namespace {

constexpr float fixedStep = 0.02f;
constexpr float halfWidth = 5.5f;  // the room is 11 x 31
constexpr float halfDepth = 15.5f;

int triggerEvents = 0;
int sweepHits = 0;

// Walks straight and turns back at the room's edge (the body push-out keeps it off the obstacles).
class Monster : public Behaviour {
public:
    Vector3 velocity{0.0f};
    void FixedUpdate() override {
        Vector3 p = transform().position() + velocity * Time::deltaTime();
        if (std::abs(p.x) > halfWidth - 1.0f) velocity.x = -velocity.x;
        if (std::abs(p.z) > halfDepth - 1.0f) velocity.z = -velocity.z;
        transform().SetPosition(p);
    }
    void OnTriggerEnter(Collider&) override { ++triggerEvents; }
};

// Flies forward and sweeps its box over the step's path.
class Projectile : public Behaviour {
public:
    Vector3 lastPosition{0.0f};
    std::uint32_t mask = 0;
    std::vector<RaycastHit>* hits = nullptr;
    void FixedUpdate() override {
        const float distance = 8.0f * Time::deltaTime();
        const Vector3 forward = transform().forward();
        transform().SetPosition(transform().position() + forward * distance);
        Physics::BoxCastNonAlloc(lastPosition, {0.1f, 0.1f, 0.2f}, forward, *hits, transform().rotation(), distance,
                                 mask);
        sweepHits += static_cast<int>(hits->size());
        lastPosition = transform().position();
        if (!hits->empty()) Restart();  // hit something: back to the pool, fired again at once
    }
    // Fired again from the next muzzle (clear spots chosen at set-up, so the step measures no searching).
    void Restart() {
        const Muzzle& muzzle = (*muzzles)[next++ % muzzles->size()];
        transform().SetPositionAndRotation(muzzle.position, muzzle.rotation);
        lastPosition = muzzle.position;
    }
    struct Muzzle {
        Vector3 position;
        Quaternion rotation;
    };
    const std::vector<Muzzle>* muzzles = nullptr;
    inline static std::size_t next = 0;
};

struct BossRoom {
    Scene scene;
    std::vector<RaycastHit> hits;
    std::vector<Projectile::Muzzle> muzzles;

    BossRoom() {
        Scene::SetCurrent(&scene);
        Time::Reset();
        Random::InitState(42);
        const int wall = Layers::NameToLayer("Wall");
        const int obstacle = Layers::NameToLayer("Obstacle");
        auto box = [&](const Vector3& at, const Vector3& size, int layer, float yaw = 0.0f) {
            GameObject& o = scene.CreateGameObject("Box");
            o.SetLayer(layer);
            o.transform().SetPositionAndRotation(at, math::Euler(0.0f, yaw, 0.0f));
            o.AddComponent<BoxCollider>().SetSize(size);
        };
        // 80 static boxes: 4 walls and 76 obstacles.
        box({-halfWidth - 0.5f, 1, 0}, {1, 2, 33}, wall);
        box({halfWidth + 0.5f, 1, 0}, {1, 2, 33}, wall);
        box({0, 1, -halfDepth - 0.5f}, {13, 2, 1}, wall);
        box({0, 1, halfDepth + 0.5f}, {13, 2, 1}, wall);
        for (int i = 0; i < 76; ++i) {
            box({Random::Range(-4.5f, 4.5f), 1, Random::Range(-14.5f, 14.5f)}, {0.8f, 2, 0.8f}, obstacle,
                Random::Range(0.0f, 90.0f));
        }
        // 60 monsters.
        const int enemy = Layers::NameToLayer("Enemy");
        for (int i = 0; i < 60; ++i) {
            GameObject& m = scene.CreateGameObject("Monster");
            m.SetLayer(enemy);
            m.transform().SetPosition({Random::Range(-4.0f, 4.0f), 0, Random::Range(-14.0f, 14.0f)});
            auto& trigger = m.AddComponent<CapsuleCollider>();
            trigger.SetIsTrigger(true);
            trigger.SetCenter({0, 1, 0});
            trigger.SetRadius(0.45f);
            m.AddComponent<Rigidbody>().constraints = RigidbodyConstraints::FreezePositionY;
            m.AddComponent<Monster>().velocity = {Random::Range(-3.0f, 3.0f), 0, Random::Range(-3.0f, 3.0f)};
            GameObject& model = scene.CreateGameObject("Model", &m.transform());
            model.SetLayer(enemy);
            auto& body = model.AddComponent<CapsuleCollider>();
            body.SetCenter({0, 1, 0});
            body.SetRadius(0.4f);
        }
        // Muzzles: clear of scenery at set-up (monsters walk on, so some shots start inside one, as in play).
        const std::uint32_t scenery = Layers::GetMask({"Wall", "Obstacle", "Enemy"});
        while (muzzles.size() < 1000) {
            const Vector3 at(Random::Range(-4.5f, 4.5f), 0.5f, Random::Range(-14.5f, 14.5f));
            if (!Physics::CheckSphere(at, 0.5f, scenery)) {
                muzzles.push_back({at, math::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f)});
            }
        }
        // 400 projectiles.
        const int bullet = Layers::NameToLayer("Bullet");
        const std::uint32_t mask = Layers::GetMask({"Enemy", "Wall", "Obstacle"});
        for (int i = 0; i < 400; ++i) {
            GameObject& p = scene.CreateGameObject("Bullet");
            p.SetLayer(bullet);
            auto& box = p.AddComponent<BoxCollider>();
            box.SetSize({0.2f, 0.2f, 0.4f});
            box.SetIsTrigger(true);
            auto& projectile = p.AddComponent<Projectile>();
            projectile.mask = mask;
            projectile.hits = &hits;
            projectile.muzzles = &muzzles;
            projectile.Restart();
        }
        for (int i = 0; i < 50; ++i) scene.Frame(fixedStep);  // settle: the first frame wakes everything
    }
    ~BossRoom() { Scene::SetCurrent(nullptr); }
};

void BossRoomStep(benchmark::State& state) {
    auto room = std::make_unique<BossRoom>();
    triggerEvents = 0;
    sweepHits = 0;
    allocations = 0;
    countAllocations = true;
    for (auto _ : state) room->scene.Frame(fixedStep);  // one frame = exactly one fixed step
    countAllocations = false;
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocations/step"] = static_cast<double>(allocations) / steps;
    state.counters["triggerEnters/step"] = triggerEvents / steps;
    state.counters["sweepHits/step"] = sweepHits / steps;
    state.counters["contacts"] = static_cast<double>(room->scene.GetSystem<PhysicsWorld>().ContactCount());
}
BENCHMARK(BossRoomStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
