#pragma once
// Small entities of our own and a scene to fight in, for the tests of the combat core: a test entity that takes
// hits the way a monster does (shown, health never below 0) and records them, and a fixture with the combat
// components registered, the hooks empty and the sounds recorded.

#include "combat/BulletBase.h"
#include "combat/CombatComponents.h"
#include "combat/CombatHooks.h"
#include "combat/DamagePipeline.h"
#include "combat/EntityBase.h"
#include "combat/ITarget.h"
#include "core/GameHooks.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace combat_test {

struct Hit {
    int damage;
    HitSource source;
    HitType type;
    bool operator==(const Hit&) const = default;
};

class TestEntity : public EntityBase, public ITarget {
public:
    bool dead = false;
    bool monster = true;
    bool visible = true;
    float moveSpeed = 3;
    const engine::GameObject* bulletTemplate = nullptr;
    std::vector<Hit> hits;
    int enterAttacks = 0;
    int endAttacks = 0;
    int contactAttacks = 0;

    [[nodiscard]] bool IsDead() const override { return dead; }
    [[nodiscard]] float TurnSpeed() const override { return 800; }
    [[nodiscard]] float MoveSpeed() const override { return moveSpeed; }
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return bulletTemplate; }
    [[nodiscard]] bool IsMonster() const override { return monster; }
    void OnEnterAttack() override { ++enterAttacks; }
    void OnEndAttack() override { ++endAttacks; }
    void CollideAttack() override { ++contactAttacks; }

    // A monster's intake: nothing while invulnerable or dead; shown unchanged, health never below 0.
    void TakeDamage(int damage, HitSource hitSource, HitType hitType, EntityBase*, bool) override {
        if (invincible || dead) return;
        isTakeDamage = true;
        hits.push_back({damage, hitSource, hitType});
        CombatHooks::CreateHPChange(HealthBarAnchor(), damage, hitType);
        health = DamagePipeline::MonsterHealthAfter(health, damage);
        UpdateHp();
        onHitCallback.Invoke();
    }
    void InstallAbility(Ability ability) override { abilityList.push_back(std::move(ability)); }
    void UninstallAbility(const Ability& ability) override { std::erase(abilityList, ability); }
    void TriggerAbility(const Ability& ability) override { abilityList.push_back(ability); }

    // ITarget
    [[nodiscard]] engine::Transform* target() override { return &transform(); }
    [[nodiscard]] bool IsVisible() const override { return visible; }
    void SetIsVisible(bool value) override { visible = value; }

    [[nodiscard]] int TotalDamage() const {
        int sum = 0;
        for (const Hit& hit : hits) sum += hit.damage;
        return sum;
    }
};

// A straight projectile of our own on the base's building blocks: it flies, sweeps for the shooter's targets and
// obstacles and hits by its mode. Plain: one hit, then back to the pool. Piercing (the shooter's ability): each
// victim once, flying on, the pierce change accumulating down to -90 %. Wall bounce (the shooter's ability): up to
// bounceTime rebounds, each letting it hit again what it hit before.
class TestBullet : public BulletBase {
public:
    float speed = 12;
    float knockbackForce = 0;
    int damageReduce = 0;
    int bounceCount = 0;
    int obstacleHits = 0;
    engine::Vector3 lastObstacle{0.0f};

    [[nodiscard]] float Speed() const override { return speed; }
    [[nodiscard]] float RotateSpeed() const override { return 360; }
    void Init(EntityBase& source, int modifier, bool crit, bool installAbility) override {
        BulletBase::Init(source, modifier, crit, installAbility);
        damageReduce = 0;
        bounceCount = 0;
        obstacleHits = 0;
    }
    void OnObstacleCollision(engine::Vector3 obstacle) override {
        ++obstacleHits;
        lastObstacle = obstacle;
        if (bounceWall() == 1 && bounceCount < bounceTime()) {
            BounceWall([this] {
                ++bounceCount;
                listDamaged.clear();
            });
            return;
        }
        Recycle();
    }
    void OnEntityCollision(EntityBase& entity) override {
        if (knockbackForce > 0) Knockback(entity, knockbackForce);
        const bool seen = std::find(listDamaged.begin(), listDamaged.end(), &entity) != listDamaged.end();
        if (piercing() == 1) {
            if (seen) return;
            DealDamage(entity, GetFinalDamage(damageReduce, damageReduce, 0));
            damageReduce = std::max(damageReduce + pierceDamageReduce(), -90);
            listDamaged.emplace_back(&entity);
            return;
        }
        if (!seen) DealDamage(entity, GetFinalDamage(0, 0, 0));
        Recycle();
    }

protected:
    void Update() override {
        ShootForward();
        Rotate({0, 0, 1});
        if (!gameObject().activeSelf()) return;
        CheckCollision(shooter.targetLayerMask | shooter.obstacleMask, transform().forward());
        lastPosition = transform().position();
    }
};

inline void RegisterTestEntity() {
    RegisterCombatComponents();
    engine::ComponentRegistry::Register<TestEntity>("TestEntity").Base<EntityBase>();
    engine::ComponentRegistry::Register<TestBullet>("TestBullet")
        .Base<BulletBase>()
        .Field("speed", &TestBullet::speed)
        .Field("knockbackForce", &TestBullet::knockbackForce);
}

// A shipped template as a test template: its JSON with components of ours added to the root.
inline const engine::GameObject& ShippedWith(const std::string& shipped, const std::string& testPath,
                                             const nlohmann::json& components) {
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    const auto text = engine::Resources::TryLoadText("Templates/" + shipped);
    if (!text) throw std::runtime_error("no shipped template " + shipped);
    nlohmann::json json = nlohmann::json::parse(*text);
    for (const auto& component : components) json["components"].push_back(component);
    return engine::Templates::Add(testPath, json);
}

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        engine::Time::Reset();
        engine::Layers::ResetNames();
        engine::Physics::ResetLayerCollisions();
        engine::Random::InitState(1234);
        GameUpdate::isPause = false;
        GameHooks::Clear();
        CombatHooks::Clear();
        GameHooks::playSound = [this](const std::string& id) { sounds.push_back(id); };
        RegisterTestEntity();
        ObjectPool::DestroyAll();
    }
    ~CombatTest() override {
        ObjectPool::DestroyAll();
        GameHooks::Clear();
        CombatHooks::Clear();
        engine::Time::SetTimeScale(1);
    }

    // An entity at a point on a layer, with a model root (its first child) and the given health.
    TestEntity& Entity(const std::string& name, engine::Vector3 at, float health = 100, const char* layer = "Enemy") {
        engine::GameObject& object = scene.CreateGameObject(name);
        object.SetLayer(engine::Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        scene.CreateGameObject("Model", &object.transform());
        TestEntity& entity = object.AddComponent<TestEntity>();
        entity.Initiallize();
        entity.health = health;
        entity.stats.hp.baseValue = static_cast<int>(health);
        return entity;
    }

    void Frames(int count = 1, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }

    [[nodiscard]] int CountSound(const std::string& id) const {
        int n = 0;
        for (const auto& s : sounds) n += s == id ? 1 : 0;
        return n;
    }

    engine::Scene scene;
    std::vector<std::string> sounds;
};

}  // namespace combat_test
