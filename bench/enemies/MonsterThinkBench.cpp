// One frame of a crowded room: 60 monsters with mixed state graphs (wandering shooters, chasers that swing, dashers,
// bouncers, burst gunners) thinking and moving, and their projectiles flying and hitting, against a hero that never
// dies. Each step is one frame of game logic without rendering. The monsters are bench monsters on the combat
// entity: they move their transform in straight steps (path finding is not theirs to time), play their attack as a
// timer that reaches its hit frame, and fire through the real gun. Time per frame and heap allocations per frame.

#include "../../tests/combat/CombatTestEntities.h"
#include "../support/AllocationCount.h"
#include "combat/EnemyBulletComponents.h"
#include "combat/IMonster.h"
#include "combat/IMonsterWeapon.h"
#include "combat/WeaponControl.h"
#include "enemies/FSM.h"
#include "enemies/states/CenterType.h"
#include "enemies/states/ChaseState.h"
#include "enemies/states/IdleState.h"
#include "enemies/states/MeleeState.h"
#include "enemies/states/MoveAndBounceState.h"
#include "enemies/states/MoveAndDashState.h"
#include "enemies/states/MoveRandomState.h"
#include "enemies/states/ShootBulletContinuousState.h"
#include "enemies/states/ShootBulletState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using bench_support::allocations;
using bench_support::countAllocations;

namespace {

using combat_test::TestEntity;

// Move and the attack countdown use this constant instead of asking the engine for its delta, so
// the scene has to be stepped by the same value or the monsters' speed and attack time drift from
// the rest of the game logic.
constexpr float frame = 1.0f / 60;
// The walls, the random points, the bounce test and the starting grid are all worked out from
// these two half sizes, so the room can be resized here. The wall lengths in the MonsterRoom
// constructor are literals and have to follow.
constexpr float halfWidth = 5.5f;  // the room is 11 x 27
constexpr float halfDepth = 13.5f;
// The starting grid has ten monsters to a row and rows 3.5 apart from z = -9.5. Sixty fill six
// rows, up to z = 8; an eighth row would start at z = 15, beyond the wall at 13.5.
constexpr int monsterCount = 60;
// At 1/60 s a frame this is about 24 calls of BenchMonster::Update.
constexpr float attackTime = 0.4f;  // seconds from the start of an attack to its hit frame

// Kept outside the hero so that MonsterThink can read it without a handle on her. It is cleared
// once the room is built, which leaves the warm-up hits out.
long shotsTaken = 0;

// The hero: takes every hit and never falls.
class BenchHero : public TestEntity {
public:
    // The base version is not called, so a hit changes no health here; each call counts as one,
    // whatever its damage, source or type.
    void TakeDamage(int, HitSource, HitType, EntityBase*, bool) override { ++shotsTaken; }
};

// The gun as the states see it, over the real one.
class BenchWeapon : public IMonsterWeapon {
public:
    // Holds a plain pointer and owns nothing: the gun has to outlive this wrapper.
    explicit BenchWeapon(WeaponControl& gun) : gun(&gun) {}
    void ShootMultipleDirection(int numberOfBullet, int delay, const std::vector<int>& angles,
                                const engine::Vector3& at, const engine::GameObject* shot, bool randomDelay,
                                int modifier) override {
        gun->ShootMultipleDirection(numberOfBullet, delay, angles, at, shot, randomDelay, modifier);
    }
    void CreateBulletFront(int count, int modifier) override { gun->CreateBulletFront(count, modifier); }
    void ShootBulletWithDelay(int count, int minDelay, int maxDelay, const std::vector<int>& angles,
                              int modifier) override {
        gun->ShootBulletWithDelay(count, minDelay, maxDelay, angles, modifier);
    }
    void ShootBulletRandomAngle(int count, int minAngle, int maxAngle, int delay, int modifier, Callback after,
                                BreakCondition breakCondition) override {
        gun->ShootBulletRandomAngle(count, minAngle, maxAngle, delay, modifier, std::move(after),
                                    std::move(breakCondition));
    }

private:
    WeaponControl* gun;
};

// One object is both the entity in the scene and the IMonster that the states drive. An attack
// passes through three methods: SetAttackCallbacks stores what to do, RangeAttack starts the
// countdown, and Update runs the callbacks when it is over. Position lives on the monster's own
// transform, facing on root.
class BenchMonster : public TestEntity, public IMonster {
public:
    // HasHero and IsHeroDead depend only on whether this reference still resolves. Without a hero,
    // HeroPosition answers the monster's own position, so the distance to the hero becomes 0 and
    // aiming leaves the facing alone.
    engine::Ref<EntityBase> hero;
    // Declared before the wrapper that points to it, so it is destroyed after it. Both must be set
    // before a species function runs, because some of those call Weapon(), which dereferences the
    // wrapper.
    std::unique_ptr<WeaponControl> gun;
    std::unique_ptr<BenchWeapon> weapon;
    FSM fsm;

    // Builds a state for this monster, keeps ownership and returns a reference for wiring
    // transitions. The reference stays good while more states are added, since the vector moves
    // only the owning pointers and not the states.
    template <class S, class... A>
    S& Add(A&&... args) {
        auto state = std::make_unique<S>(*this, std::forward<A>(args)...);
        // Taken before the move below, which leaves the local pointer empty.
        S& made = *state;
        states.push_back(std::move(state));
        return made;
    }

    void Update() override {
        // The state machine goes first, so an attack it starts in this call already loses one
        // frame of its countdown below. The countdown passes zero once per attack, and the test
        // for a positive value keeps the callbacks from running again on later frames.
        fsm.OnUpdate();
        // the attack "animation": its hit frame, then its end
        if (attackLeft > 0 && (attackLeft -= frame) <= 0) {
            // The countdown is already at or below zero here, so a callback may start the next
            // attack through RangeAttack. Hit and end both come in this one frame, in this order.
            if (onAttack) onAttack();
            if (onComplete) onComplete();
        }
    }

    engine::Behaviour& Host() override { return *this; }
    bool IsDead() const override { return dead; }
    bool IsFreezing() const override { return false; }
    bool IsBoss() const override { return false; }
    void SetInvincible(bool value) override { invincible = value; }
    std::uint32_t ObstacleMask() const override { return obstacleMask; }
    bool HasHero() const override { return static_cast<bool>(hero); }
    bool IsHeroDead() const override { return !hero; }
    engine::Vector3 HeroPosition() const override { return hero ? hero->transform().position() : Position(); }

    engine::Vector3 Position() const override { return transform().position(); }
    void SetPosition(const engine::Vector3& position) override { transform().SetPosition(position); }
    void Translate(const engine::Vector3& delta) override { SetPosition(Position() + delta); }
    void Move(const engine::Vector3& target, float speed, std::string_view) override {
        // The step is a fraction of the remaining way, capped so that it never overshoots. At
        // speed 3 a frame covers 0.05: with 2 left the fraction is 0.025, with 0.03 left it is 1
        // and the monster lands on the target.
        const engine::Vector3 to = target - Position();
        RotateTowardPoint(to);
        const float left = engine::math::Magnitude(to);
        // Keeps the division by the remaining distance away from zero once the monster has
        // arrived.
        if (left > 1e-4f) SetPosition(Position() + to * (std::min(speed * frame, left) / left));
    }
    float CheckDistanceWithTarget(const engine::Vector3& point) const override {
        return engine::math::Distance(Position(), point);
    }
    engine::Vector3 RandomDestination() const override { return destination; }
    void SetRandomDestination(const engine::Vector3& point) override { destination = point; }
    void Jump(const engine::AnimationCurve&, const engine::Vector3&, const engine::Vector3&, float, bool,
              std::string_view, const Callback&) override {}
    void FollowPath(const engine::Vector3& target, float speed, const Action&, std::string_view anim) override {
        Move(target, speed, anim);
    }
    // The class name in the call is needed: without it the method would call itself without end.
    bool IsPathBlocked(const engine::Vector3& direction, std::uint32_t mask, float range) const override {
        return EntityBase::IsPathBlocked(direction, mask, range);
    }
    // Picks an angle and a distance around the centre, then clamps the point to one unit inside
    // the wall lines, x within 4.5 and z within 12.5. The clamp can bring it nearer than
    // minDistance: from x = 4, a reach of 3 straight along x gives 7, which becomes 4.5, only 0.5
    // away.
    engine::Vector3 GetRandomPoint(const engine::Vector3& center, float maxDistance, float minDistance) override {
        const float angle = engine::Random::Range(0.0f, 360.0f) * engine::math::deg2Rad;
        const float reach = engine::Random::Range(minDistance, maxDistance);
        const engine::Vector3 point = center + engine::Vector3(std::sin(angle), 0, std::cos(angle)) * reach;
        return {std::clamp(point.x, -halfWidth + 1, halfWidth - 1), 0,
                std::clamp(point.z, -halfDepth + 1, halfDepth - 1)};
    }
    // Any point counts as walkable and comes back unchanged, so the result is never empty.
    std::optional<engine::Vector3> NearestWalkablePoint(const engine::Vector3& point, float) const override {
        return point;
    }
    engine::Vector3 Forward() const override { return root->forward(); }
    // Takes a direction, not a point: callers subtract the positions first. Height is ignored, and
    // a direction with no horizontal part keeps the present facing because it has no yaw.
    void RotateTowardPoint(const engine::Vector3& direction) override {
        if (direction.x == 0 && direction.z == 0) return;
        root->SetEulerAngles({0, engine::math::YawOf(direction.x, direction.z), 0});
    }
    void SetYaw(float degrees) override { root->SetEulerAngles({0, degrees, 0}); }
    void AutoAimAtHero() override { RotateTowardPoint(HeroPosition() - Position()); }
    // Finds the walls by position alone, within half a unit of their centre lines, and mirrors the
    // facing on that axis; in a corner both axes can turn. The sign test turns only a monster
    // still heading outwards. At x = 5.1 a facing of (0.6, 0, 0.8) becomes (-0.6, 0, 0.8); a frame
    // later x may still be over 5, and without the test it would flip back towards the wall.
    void BounceWall(std::uint32_t, int) override {
        const engine::Vector3 at = Position();
        engine::Vector3 ahead = Forward();
        if (std::abs(at.x) > halfWidth - 0.5f && at.x * ahead.x > 0) ahead.x = -ahead.x;
        if (std::abs(at.z) > halfDepth - 0.5f && at.z * ahead.z > 0) ahead.z = -ahead.z;
        RotateTowardPoint(ahead);
    }
    void PlayAnimation(std::string_view) override {}
    float AnimationLength() const override { return 0.5f; }
    void Idle() override {}
    // Replaces the earlier pair. The callbacks stay stored after an attack, so a later RangeAttack
    // without new ones runs the same pair again.
    void SetAttackCallbacks(Callback attack, Callback complete) override {
        onAttack = std::move(attack);
        onComplete = std::move(complete);
    }
    // Ignored while an attack is running, so a caller that repeats it each frame cannot keep
    // pushing the hit frame away.
    void RangeAttack(std::string_view) override {
        if (attackLeft <= 0) attackLeft = attackTime;
    }
    IMonsterWeapon& Weapon() override { return *weapon; }
    const engine::GameObject* GetBullet() const override { return bulletTemplate; }
    // The name is not looked at: each monster has the one shot the room gave it, whichever is
    // asked for.
    const engine::GameObject* BulletTemplate(std::string_view) const override { return bulletTemplate; }
    engine::Vector3 FirePosition() const override { return Position() + engine::Vector3(0, 0.5f, 0); }
    bool SetMeleeDetectionEnabled(bool) override { return false; }
    void DrawLine(int, float) override {}
    void DisposeLine() override {}
    // Always a miss, so nothing that strikes through this method adds to the hero's hits.
    bool StrikeHeroAround(const engine::Vector3&, float) override { return false; }
    void ShakeCamera(float) override {}
    void SetTriggerColliderEnabled(bool) override {}
    void SetVisible(bool) override {}
    void SetTargetable(bool) override {}
    void SetActiveHpSlider(bool) override {}
    // Only sets the flag that IsDead reads; the object stays in the scene.
    void Dead(bool) override { dead = true; }
    void AddBeforeDeadCallback(Callback) override {}
    void SpawnCreep(const engine::GameObject&, const engine::Vector3&, int, const Action&) override {}
    // Hands back an empty reference, so callers have to cope with having no object.
    engine::LifeRef<engine::GameObject> SpawnParticle(std::string_view, const engine::Vector3&,
                                                      const engine::Quaternion&) override {
        return {};
    }
    engine::LifeRef<engine::GameObject> SpawnObject(const engine::GameObject&, const engine::Vector3&,
                                                    const engine::Quaternion&, std::string_view) override {
        return {};
    }
    void DropMeteor(const engine::GameObject&, const engine::Vector3&, Callback) override {}
    float DeltaTime() const override { return engine::Time::deltaTime(); }
    int RandomRange(int min, int max) override { return engine::Random::Range(min, max); }
    float RandomRange(float min, float max) override { return engine::Random::Range(min, max); }

private:
    Callback onAttack;
    Callback onComplete;
    // Seconds to the hit frame; zero or less means that no attack is running.
    float attackLeft = 0;
    engine::Vector3 destination{0.0f};
    // Owns the states that the transitions and their conditions refer to, so nothing may be
    // removed while the state machine is in use.
    std::vector<std::unique_ptr<IState>> states;
};

// The species mixed in the room; each ends back in idle and dies below 1 health.
void WanderAndShoot(BenchMonster& m) {
    auto& idle = m.Add<IdleState>(1.0f, std::function<void()>{}, 0, true, false);
    auto& walk = m.Add<MoveRandomState>(CenterType::Self, 3.0f, 2.0f, "Run", 1.0f, engine::Vector3{});
    auto& volley = m.Add<ShootBulletState>(m.Weapon(), 1, 0, std::vector<int>{70, 90, 110}, true, "", "", false);
    // The conditions outlive this function. That works because each captured name is itself a
    // reference to a state on the heap, or to the monster, and not to a local object.
    m.fsm.AddTransition(idle, walk, [&idle] { return idle.time <= 0; });
    m.fsm.AddTransition(walk, volley, [&walk] { return walk.IsArrived(); });
    m.fsm.AddTransition(volley, idle, [&volley] { return volley.stateComplete; });
    m.fsm.SetState(idle);
}
void ChaseAndSwing(BenchMonster& m) {
    auto& idle = m.Add<IdleState>(1.0f, std::function<void()>{}, 0, true, false);
    auto& chase = m.Add<ChaseState>(2.5f, false, std::function<void()>{}, "Run");
    auto& swing = m.Add<MeleeState>("Attack");
    m.fsm.AddTransition(idle, chase, [&idle] { return idle.time <= 0; });
    // Measured afresh from the hero's current position whenever the condition is asked.
    m.fsm.AddTransition(chase, swing, [&m] { return m.CheckDistanceWithTarget(m.HeroPosition()) < 1.2f; });
    m.fsm.AddTransition(swing, idle, [&swing] { return swing.stateComplete; });
    m.fsm.SetState(idle);
}
void DashAtTheHero(BenchMonster& m) {
    auto& idle = m.Add<IdleState>(1.0f, std::function<void()>{}, 0, true, false);
    auto& dash = m.Add<MoveAndDashState>(true, 3.0f, engine::Vector3{}, 2.0f, 3.0f, std::function<void()>{});
    m.fsm.AddTransition(idle, dash, [&idle] { return idle.time <= 0; });
    m.fsm.AddTransition(dash, idle, [&dash] { return dash.stateComplete; });
    m.fsm.SetState(idle);
}
void Bounce(BenchMonster& m) {
    // The one species without idle or transitions: it stays in this state for the whole run.
    auto& bounce = m.Add<MoveAndBounceState>(engine::Vector3{}, 0.0f, 2.5f);
    m.fsm.SetState(bounce);
}
void BurstGunner(BenchMonster& m) {
    auto& idle = m.Add<IdleState>(1.5f, std::function<void()>{}, 0, true, false);
    auto& burst = m.Add<ShootBulletContinuousState>(m.Weapon(), 3, 0, "");
    m.fsm.AddTransition(idle, burst, [&idle] { return idle.time <= 0; });
    m.fsm.AddTransition(burst, idle, [&burst] { return burst.stateComplete; });
    m.fsm.SetState(idle);
}

// Time, layers, random numbers, hooks, pool and templates are shared by the whole process, so the
// constructor resets them before it builds anything, and only one room should exist at a time.
// Walls and hero come next, then the monsters, which need the hero and the loaded shots, and last
// the warm-up frames.
class MonsterRoom {
public:
    MonsterRoom() {
        engine::Time::Reset();
        engine::Layers::ResetNames();
        engine::Physics::ResetLayerCollisions();
        // A fixed seed gives each room the same run of random numbers; adding or removing a random
        // call anywhere changes the fight that follows.
        engine::Random::InitState(77);
        GameHooks::Clear();
        CombatHooks::Clear();
        combat_test::RegisterTestEntity();
        engine::ComponentRegistry::Register<BenchHero>("BenchHero").Base<EntityBase>();
        engine::ComponentRegistry::Register<BenchMonster>("BenchMonster").Base<EntityBase>();
        // Pooled copies go before the templates they were spawned from.
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        // Has to come before the shots are fetched from the templates below.
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);

        // Side walls first, then the two ends. The lengths overlap at the corners, so there is no
        // gap to slip through: the end walls reach x = 6 while the side walls' outer faces are at
        // 5.7.
        for (const auto& [at, size] :
             {std::pair{engine::Vector3(-halfWidth, 0.6f, 0), engine::Vector3(0.4f, 1.2f, 28)},
              std::pair{engine::Vector3(halfWidth, 0.6f, 0), engine::Vector3(0.4f, 1.2f, 28)},
              std::pair{engine::Vector3(0, 0.6f, -halfDepth), engine::Vector3(12, 1.2f, 0.4f)},
              std::pair{engine::Vector3(0, 0.6f, halfDepth), engine::Vector3(12, 1.2f, 0.4f)}}) {
            engine::GameObject& wall = scene.CreateGameObject("Wall");
            wall.SetTag("Obstacle");
            wall.SetLayer(engine::Layers::NameToLayer("Wall"));
            wall.transform().SetPosition(at);
            wall.AddComponent<engine::BoxCollider>().SetSize(size);
        }

        engine::GameObject& heroObject = scene.CreateGameObject("Hero");
        heroObject.SetTag("Player");
        heroObject.SetLayer(engine::Layers::NameToLayer("Player"));
        scene.CreateGameObject("Model", &heroObject.transform());
        BenchHero& hero = heroObject.AddComponent<BenchHero>();
        hero.Initiallize();
        hero.health = 1e6f;
        auto& body = heroObject.AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetCenter({0, 0.6f, 0});
        // Kinematic, so contacts do not push the hero out of place.
        heroObject.AddComponent<engine::Rigidbody>().isKinematic = true;

        // the shipped monster shots, a mix of every flying kind
        std::vector<const engine::GameObject*> shots;
        for (int id : {11, 12, 13, 14, 15, 16, 18})
            shots.push_back(engine::Templates::Get("BulletPrefab/Bullet_" + std::to_string(id)));
        // The 5 in the index at the end of the loop is the length of this table; change them
        // together.
        void (*const species[])(BenchMonster&) = {WanderAndShoot, ChaseAndSwing, DashAtTheHero, Bounce, BurstGunner};
        for (int i = 0; i < monsterCount; ++i) {
            engine::GameObject& object = scene.CreateGameObject("Monster");
            object.SetLayer(engine::Layers::NameToLayer("Enemy"));
            // Column from the remainder, row from the quotient: monster 37 stands in column 7 of
            // row 3, at x = -4.5 + 6.65 = 2.15 and z = -9.5 + 10.5 = 1.
            object.transform().SetPosition({-halfWidth + 1 + static_cast<float>(i % 10) * 0.95f, 0,
                                            -halfDepth + 4 + static_cast<float>(i / 10) * 3.5f});
            scene.CreateGameObject("Model", &object.transform());
            BenchMonster& monster = object.AddComponent<BenchMonster>();
            monster.Initiallize();
            monster.health = 100;
            monster.stats.damageBullet.baseValue = 20;
            monster.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
            // Seven shots against five species share no common factor, so the first 35 monsters
            // already cover every pairing of species and shot.
            monster.bulletTemplate = shots[static_cast<std::size_t>(i) % shots.size()];
            monster.hero = &hero;
            monster.gun = std::make_unique<WeaponControl>(monster, nullptr);
            monster.weapon = std::make_unique<BenchWeapon>(*monster.gun);
            // Last, because the states it builds take the weapon made just above.
            species[i % 5](monster);
        }
        for (int i = 0; i < 120; ++i) Frame();  // the room in full swing
    }
    // Runs before the scene member is destroyed, so the pool gives up its copies while their scene
    // still exists.
    ~MonsterRoom() {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }
    void Frame() { scene.Frame(frame); }

    // Parked copies stay in the group but are inactive, so they add nothing; with no group yet the
    // answer is 0.
    [[nodiscard]] int Flying() const {
        int count = 0;
        if (const engine::Transform* bullets = ObjectPool::FindGroup("Bullets"))
            for (const engine::Transform* child : bullets->children()) count += child->gameObject().activeSelf();
        return count;
    }

private:
    engine::Scene scene;
};

// The benchmark library may call this several times while it settles on an iteration count; each
// call builds a new room from the same seed. Within a call the fight runs on from one iteration to
// the next.
void MonsterThink(benchmark::State& state) {
    MonsterRoom room;
    shotsTaken = 0;
    long allocated = 0;
    long frames = 0;
    long flying = 0;
    for (auto _ : state) {
        countAllocations = true;
        // The difference around the frame is added up, so whatever the counter held before does
        // not matter.
        const long before = allocations;
        room.Frame();
        allocated += allocations - before;
        countAllocations = false;
        // Read after counting is switched off, so this walk cannot add to the allocations.
        flying += room.Flying();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["projectiles"] = static_cast<double>(flying) / static_cast<double>(frames);
    // A total over all timed frames, unlike the two averages above, so it grows with the number of
    // iterations.
    state.counters["hero_hits"] = static_cast<double>(shotsTaken);
}
BENCHMARK(MonsterThink)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
