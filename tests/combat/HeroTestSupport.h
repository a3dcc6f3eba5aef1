/*
 * Gives hero tests a fixture whose constructor points the global hooks at its own members, so that
 * game code asking for the monsters or the joystick reaches the objects of the running test. Hero
 * and Monster then add actors to the scene, and Frames or Seconds moves the fight on. The hooks,
 * targets, pool, templates and animator cache are shared between tests, which is why the
 * constructor starts by resetting some of them and the destructor clears them again.
 */
#pragma once
// A small room for the hero's tests: walls, a hero built like its template (model with animator and glue, body
// collider, fire point) that fires a test projectile, a joystick whose events the test raises, and test monsters.

#include "CombatTestSupport.h"
#include "combat/CharacterAnimationController.h"
#include "combat/CharacterControl.h"
#include "combat/HeroHooks.h"
#include "combat/Joystick.h"
#include "combat/Target.h"
#include "combat/TargetManager.h"
#include "combat/WeaponControl.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

namespace combat_test {

// The hero's animator: looping idle and run, an attack of 0.5 s played at "AttackSpeed" whose start fires.
inline const char* kHeroLoopAnimator = R"({
  "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 },
                  { "name": "WeaponID", "type": "int", "default": 1 } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Run", "length": 0.6, "loop": true },
                { "name": "Attack", "length": 0.5, "speedParameter": "AttackSpeed",
                  "behaviours": ["AttackBehaviour"] },
                { "name": "Die", "length": 1 } ],
    "transitions": [ { "from": "Attack", "to": "Idle", "exitTime": 1.0 } ] } ]
})";

// The hero with the test's projectile and a count of its volleys.
class TestHero : public CharacterControl {
public:
    // Stays null until the fixture's Hero() hands over its own shot, so a TestHero created any
    // other way has no projectile to return from GetBullet.
    const engine::GameObject* shot = nullptr;
    int volleys = 0;
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return shot; }
    void OnEnterAttack() override {
        // Counted before the base call, so the count rests on whether the hero was alive when the
        // attack state was entered. An attack entered by a dead hero still reaches the base but is
        // not counted.
        if (!isDead) ++volleys;
        CharacterControl::OnEnterAttack();
    }
};

class HeroTest : public CombatTest {
protected:
    HeroTest() {
        HeroHooks::Clear();
        engine::ComponentRegistry::Register<TestHero>("TestHero").Base<CharacterControl>();
        // Clears the template cache before the test projectile is derived from the shipped one,
        // with a TestBullet component added to it.
        engine::Templates::Clear();
        engine::AnimatorController::Add("Animators/TestHeroLoop", nlohmann::json::parse(kHeroLoopAnimator));
        shot = &ShippedWith("BulletPrefab/HeroBullet_Default", "BulletPrefab/TestHeroShot",
                            nlohmann::json::array({{{"type", "TestBullet"}, {"root", "Model"}, {"trail", ""}}}));
        // The span looks straight into the vector, so adding a monster can invalidate one fetched
        // earlier. Callers should ask the hook again instead of keeping the result.
        CombatHooks::listMonster = [this] { return std::span<const engine::LifeRef<engine::GameObject>>(monsters); };
        engine::RectTransform& pad = engine::RectTransform::Create("Joystick");
        joystick = &pad.gameObject().AddComponent<Joystick>();
        HeroHooks::joystick = [this] { return joystick.Get(); };
    }
    ~HeroTest() override {
        // Comes first because the joystick hook captures this fixture and must not outlive it.
        HeroHooks::Clear();
        Target::Destroy();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        engine::AnimatorController::ClearCache();
    }

    void Wall(const char* name, engine::Vector3 at, engine::Vector3 size, const char* layer = "Wall") {
        engine::GameObject& block = scene.CreateGameObject(name);
        block.SetTag("Obstacle");
        block.SetLayer(engine::Layers::NameToLayer(layer));
        block.transform().SetPosition(at);
        // The collider keeps its default size and gets its extent from the scale. The tag is
        // Obstacle for both kinds of block, so only the layer tells a wall from an obstacle, and
        // the hero's obstacleMask covers both.
        block.transform().SetLocalScale(size);
        block.AddComponent<engine::BoxCollider>();
    }

    // The hero at a point, set up as the run does (stats, then OnInit).
    TestHero& Hero(engine::Vector3 at = {0, 0, 0}, int hp = 1000) {
        engine::GameObject& object = scene.CreateGameObject("Hero");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        object.SetTag("Player");
        object.transform().SetPosition(at);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        model.AddComponent<engine::Animator>().SetControllerPath("Animators/TestHeroLoop");
        model.AddComponent<CharacterAnimationController>();
        engine::GameObject& firePoint = scene.CreateGameObject("FirePoint", &model.transform());
        // 0.45 ahead of the hero lies beyond the body radius of 0.35, so shots start outside its
        // own capsule.
        firePoint.transform().SetLocalPosition({0, 0.5f, 0.45f});
        auto& body = object.AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.35f);
        body.SetHeight(1.2f);
        // Half of the height of 1.2, which puts the bottom of the capsule at the hero's origin on
        // the floor.
        body.SetCenter({0, 0.6f, 0});
        object.AddComponent<engine::Rigidbody>();  // pushed out of walls
        // Added after the model, the body and the rigidbody, so they are already there when the
        // hero component is created.
        TestHero& hero = object.AddComponent<TestHero>();
        hero.shot = shot;
        hero.targetLayerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy"});
        hero.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        hero.bulletPosition = &firePoint;
        Stats stats;
        stats.hp.baseValue = hp;
        stats.damageBullet.baseValue = 40;
        stats.attackSpeedPercent.baseValue = 100;
        hero.InitStats(stats);
        hero.OnInit();
        return hero;
    }

    // A registered monster with a body on the "Enemy" layer.
    TestEntity& Monster(engine::Vector3 at, float health = 10000) {
        TestEntity& monster = Entity("Monster", at, health);
        auto& body = monster.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.2f);
        body.SetCenter({0, 0.6f, 0});
        // Kinematic, so contacts do not push the monster away from where the test placed it.
        monster.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        // The monster is entered in two places: with Target here, and in the list behind
        // listMonster below. A test that adds a monster by hand needs both to get the same
        // behaviour.
        Target::Subscribe(monster);
        monsters.emplace_back(&monster.gameObject());
        return monster;
    }

    // Adding 0.5 rounds to the nearest frame, so a product such as 41.9999 still runs 42 frames.
    // Anything under half a frame, such as 0.005 s, runs none.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    const engine::GameObject* shot = nullptr;
    engine::Ref<Joystick> joystick;
    std::vector<engine::LifeRef<engine::GameObject>> monsters;
};

}  // namespace combat_test
