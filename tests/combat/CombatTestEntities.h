#pragma once
// Small entities of our own for the tests and benchmarks of the combat core: a test entity that takes hits the way
// a monster does (shown, health never below 0) and records them, a straight test projectile on the base's
// building blocks, and a stand-in for the in-run HUD.

#include "combat/BulletBase.h"
#include "combat/CombatComponents.h"
#include "combat/CombatHooks.h"
#include "combat/DamagePipeline.h"
#include "combat/EntityBase.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/ITarget.h"
#include "core/ConfigAbility.h"
#include "core/GameHooks.h"
#include "core/GameMaster.h"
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
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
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
    // A monster's marker rule: once per id until the effect re-arms it.
    void UninstallAbility(const Ability& ability) override {
        if (!ability) return;
        const Ability held = ability;
        held->Uninstall();
        RemoveMarker(*held);
        std::erase(abilityList, held);
    }
    void TriggerAbility(const Ability& ability) override {
        if (!ability || HasMarker(ability->id)) return;
        AddMarker(ability);
        ability->Trigger(*this);
    }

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

// A stand-in for the in-run HUD over a canvas: HP bars and floating numbers from the shipped templates, pooled
// on the canvas, numbers coloured by hit type.
class TestHud {
public:
    explicit TestHud(engine::Transform& canvas) : canvas_(&canvas) {
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        monsterBar_ = engine::Templates::Get("WorldUIPrefab/HPSliderMonster");
        heroBar_ = engine::Templates::Get("WorldUIPrefab/HPSliderHero");
        label_ = engine::Templates::Get("WorldUIPrefab/HPChangeLabel");
        CombatHooks::getHpSliderMonster = [this](engine::Transform& target) { return Bar(monsterBar_, target); };
        CombatHooks::getHpSliderHero = [this](engine::Transform& target) { return Bar(heroBar_, target); };
        CombatHooks::createHPChange = [this](engine::Transform& target, int damage, HitType type) {
            Number(target, damage, type);
        };
    }

    HPSliderBase* Bar(const engine::GameObject* prototype, engine::Transform& target);
    void Number(engine::Transform& target, int damage, HitType type);

private:
    engine::Ref<engine::Transform> canvas_;
    const engine::GameObject* monsterBar_ = nullptr;
    const engine::GameObject* heroBar_ = nullptr;
    const engine::GameObject* label_ = nullptr;
};

// A screen of the 720 x 1280 reference seen by a main camera looking straight down on the origin, with the
// GameMaster that converts world points onto the reference UI, and a canvas over it. Returns the canvas.
inline engine::RectTransform& TopDownScreen(engine::Scene& scene) {
    scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 20, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    eye.AddComponent<engine::Camera>().orthographic = true;
    scene.CreateGameObject("GameMaster").AddComponent<GameMaster>();
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    canvas.gameObject().AddComponent<engine::CanvasScaler>().screenMatchMode = engine::ScreenMatchMode::Expand;
    return canvas;
}

// A shipped template as a test template: its JSON with components of ours added to the root.
inline const engine::GameObject& ShippedWith(const std::string& shipped, const std::string& testPath,
                                             const nlohmann::json& components) {
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    const auto text = engine::Resources::TryLoadText("Templates/" + shipped);
    if (!text) throw std::runtime_error("no shipped template " + shipped);
    nlohmann::json json = nlohmann::json::parse(*text);
    // the test's own projectile replaces the shipped one
    auto& own = json["components"];
    for (auto it = own.begin(); it != own.end();) {
        const std::string type = it->value("type", "");
        it = type == "PlayerBullet" || type == "SecondBullet" ? own.erase(it) : it + 1;
    }
    for (const auto& component : components) own.push_back(component);
    return engine::Templates::Add(testPath, json);
}

inline HPSliderBase* TestHud::Bar(const engine::GameObject* prototype, engine::Transform& target) {
    if (!prototype || !canvas_) return nullptr;
    HPSliderBase* bar = ObjectPool::Spawn(*prototype, canvas_.Get()).GetComponent<HPSliderBase>();
    if (bar) bar->InitUI(target);
    return bar;
}

inline void TestHud::Number(engine::Transform& target, int damage, HitType type) {
    if (!label_ || !canvas_) return;
    static const engine::Color colours[] = {
        {0.75f, 0.8f, 0.9f}, {1, 1, 1},        {1, 0.55f, 0.2f}, {0.5f, 0.85f, 1}, {1, 0.95f, 0.4f},
        {0.55f, 0.9f, 0.3f}, {1, 0.27f, 0.2f}, {1, 0.2f, 0.6f},  {0.4f, 1, 0.5f},  {0.9f, 0.9f, 0.5f}};
    engine::GameObject& object = ObjectPool::Spawn(*label_, canvas_.Get());
    auto* rect = engine::RectTransform::Of(object);
    auto* label = object.GetComponent<HPChangeLabel>();
    if (!rect || !label) return;
    // placed at the target's point of the reference UI: the label drifts from there
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(GameMaster::WorldToScreenPoint(target.position()));
    label->Init(type == HitType::Miss ? std::string("Miss") : std::to_string(damage), colours[static_cast<int>(type)]);
}

}  // namespace combat_test
