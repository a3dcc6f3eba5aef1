// The glue between entities and their animators and input: the attack clock, the attack-frame event, movement and
// facing, and the melee detector.

#include "CombatTestSupport.h"
#include "combat/AttackBehaviour.h"
#include "combat/CharacterAnimationController.h"
#include "combat/MeleeDetection.h"
#include "combat/MoveControl.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// An attack clip of 0.5 s at the "AttackSpeed" rate with its attack frame at 0.2 s; back to Idle at its end.
const char* kController = R"({
  "parameters": [ { "name": "AttackSpeed", "type": "float", "default": 1 } ],
  "clips": [ { "name": "Attack", "length": 0.5, "events": [ { "time": 0.2, "function": "ExecuteEvent" } ] } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [ { "name": "Idle", "length": 1, "loop": true },
                { "name": "Attack", "clip": "Attack", "speedParameter": "AttackSpeed",
                  "behaviours": ["AttackBehaviour"] },
                { "name": "TakeDamage", "length": 0.3 } ],
    "transitions": [ { "from": "Attack", "to": "Idle", "exitTime": 1.0 } ] } ]
})";

// Shoots in a loop as the hero does: every end of the attack state starts it again from the beginning.
class LoopingShooter : public TestEntity {
public:
    // Cleared to let the attack run out once instead of starting again.
    bool looping = true;
    // Restarting from inside the end hook makes the state's own end the clock: there is no timer,
    // so the rate of volleys follows AttackSpeed alone.
    void OnEndAttack() override {
        TestEntity::OnEndAttack();
        if (looping) animator->Play("Attack", 0, 0);
    }
};

class AnimationGlueTest : public CombatTest {
protected:
    // Registers the controller under the path that Animated() and the tests hand to
    // SetControllerPath, so it has to exist before an animator asks for it.
    AnimationGlueTest() { engine::AnimatorController::Add("Animators/CombatTest", nlohmann::json::parse(kController)); }
    ~AnimationGlueTest() override { engine::AnimatorController::ClearCache(); }

    // An entity whose model carries the animator and the animation glue.
    template <class T = TestEntity>
    T& Animated(const char* name) {
        engine::GameObject& object = scene.CreateGameObject(name);
        engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
        // The animator and the glue go on the child model before the entity is initialised,
        // because Initiallize looks them up there. BindAttackBehaviours comes last, once the
        // entity knows its animator; without it the attack state has no entity to call.
        model.AddComponent<engine::Animator>().SetControllerPath("Animators/CombatTest");
        model.AddComponent<CharacterAnimationController>();
        T& entity = object.AddComponent<T>();
        entity.Initiallize();
        entity.BindAttackBehaviours();
        return entity;
    }
};

TEST_F(AnimationGlueTest, InitiallizeFindsTheModelAnimatorGlueAndTrigger) {
    // Built by hand instead of through Animated(), so that each component can be compared by
    // address. The trigger sits on the entity's own object, the glue and the animator on the
    // child.
    engine::GameObject& object = scene.CreateGameObject("Monster");
    engine::GameObject& model = scene.CreateGameObject("Model", &object.transform());
    auto& trigger = object.AddComponent<engine::CapsuleCollider>();
    auto& glue = model.AddComponent<CharacterAnimationController>();
    auto& animator = model.AddComponent<engine::Animator>();
    TestEntity& entity = object.AddComponent<TestEntity>();
    entity.Initiallize();
    EXPECT_EQ(entity.root.Get(), &model.transform());
    EXPECT_EQ(entity.triggerCollider.Get(), &trigger);
    EXPECT_EQ(entity.characterAnimationController.Get(), &glue);
    EXPECT_EQ(entity.animator.Get(), &animator);
}

TEST_F(AnimationGlueTest, TheAttackClockFiresOncePerPlayAtTheAttackSpeed) {
    struct Case {
        float attackSpeed;
        int minVolleys, maxVolleys;  // in 3 s: the clip's 0.5 s over the rate, plus at most a frame to restart
    };
    // At rate 1 a play lasts 0.5 s, so 3 s hold at most 6. At rate 4 it lasts 0.125 s, or 7.5
    // frames of 1/60 s: 24 plays in theory, but 22 full ones if each takes 8 whole frames.
    const Case cases[] = {{1.0f, 5, 6}, {2.0f, 11, 12}, {4.0f, 22, 24}};
    for (const Case& c : cases) {
        LoopingShooter& shooter = Animated<LoopingShooter>("Shooter");
        shooter.characterAnimationController->SetFloat("AttackSpeed", c.attackSpeed);
        shooter.animator->Play("Attack", 0, 0);
        Frames(180);
        EXPECT_GE(shooter.enterAttacks, c.minVolleys) << "at " << c.attackSpeed;
        EXPECT_LE(shooter.enterAttacks, c.maxVolleys) << "at " << c.attackSpeed;
        // The last play may still be running when the frames stop, so the ends may trail the
        // starts by one.
        EXPECT_GE(shooter.endAttacks, shooter.enterAttacks - 1);
        // The shooter would loop on through the next case, so it goes before another is made.
        scene.DestroyImmediate(shooter.gameObject());
    }
}

TEST_F(AnimationGlueTest, AnUnboundAttackHookDoesNothing) {
    engine::GameObject& object = scene.CreateGameObject("Loose");
    object.AddComponent<engine::Animator>().SetControllerPath("Animators/CombatTest");
    // Neither Initiallize nor BindAttackBehaviours ran for this object. The 60 frames are 1 s,
    // longer than the 0.5 s clip, so the state is both entered and left with nobody bound.
    object.GetComponent<engine::Animator>()->Play("Attack", 0, 0);
    Frames(60);  // no entity to call: no crash
    // Proves that the controller did create the hook, so the quiet run above really went through
    // it.
    ASSERT_EQ(object.GetComponent<engine::Animator>()->GetBehaviours<AttackBehaviour>().size(), 1u);
}

TEST_F(AnimationGlueTest, TheAttackFrameRunsTheEventUnlessTheEntityIsDead) {
    TestEntity& monster = Animated("Monster");
    int shots = 0;
    monster.characterAnimationController->SetEvent([&] { ++shots; });
    monster.characterAnimationController->PlayAnimation("Attack");
    // 40 frames are about 0.67 s: past the attack frame at 0.2 s and the end of the clip at 0.5 s.
    // The state then falls back to Idle, so a second shot would be an error.
    Frames(40);
    EXPECT_EQ(shots, 1);

    // a dying monster's late attack frame fires nothing
    monster.dead = true;
    // Starts the clip again from time 0, so its event time is passed once more and only the dead
    // flag can hold the shot back.
    monster.animator->Play("Attack", 0, 0);
    Frames(40);
    EXPECT_EQ(shots, 1);
}

TEST_F(AnimationGlueTest, TheGlueWrapsTheAnimator) {
    TestEntity& monster = Animated("Monster");
    CharacterAnimationController& glue = *monster.characterAnimationController;
    EXPECT_TRUE(glue.HasState("TakeDamage"));
    EXPECT_FALSE(glue.HasState("Range"));
    glue.PlayAnimation("Attack");
    // Lets the animator take up the requested state before its length is read.
    Frames();
    EXPECT_FLOAT_EQ(glue.GetAnimationLength(), 0.5f);
    glue.PauseAnim();
    // Pausing works through the animator's speed, so the state and its progress are kept for
    // ResumeAnim.
    EXPECT_EQ(monster.animator->speed, 0);
    glue.ResumeAnim();
    EXPECT_EQ(monster.animator->speed, 1);

    // without an animator every operation is a no-op
    engine::GameObject& bare = scene.CreateGameObject("Bare");
    CharacterAnimationController& none = bare.AddComponent<CharacterAnimationController>();
    int calls = 0;
    none.SetEvent([&] { ++calls; });
    none.PlayAnimation("Attack");
    // The event was set above, yet it must not run: without an animator the glue drops the call,
    // and the counter stays at 0.
    none.ExecuteEvent();
    EXPECT_FALSE(none.HasState("Attack"));
    EXPECT_EQ(none.GetAnimationLength(), 0);
    EXPECT_EQ(calls, 0);
}

// movement

TEST_F(AnimationGlueTest, SetRotateFacesTheModelRootAlongTheDirection) {
    TestEntity& hero = Entity("Hero", {0, 0, 0}, 100, "Player");
    MoveControl move(hero);
    struct Case {
        engine::Vector2 dir;
        float yaw;
    };
    // Yaw is measured from +z toward +x, and the y of the direction is the world's z. So {1, 0} is
    // 90 degrees, and {1, 1} is 45 degrees with a forward of about (0.707, 0, 0.707).
    const Case cases[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, -90}, {{1, 1}, 45}};
    for (const Case& c : cases) {
        move.SetRotate(c.dir, true);
        EXPECT_NEAR(move.currentAngle, c.yaw, 1e-3f);
        const engine::Vector3 facing = hero.root->forward();
        // {1, 1} is longer than a unit vector while forward() is not, so the direction is
        // normalised before the two are compared.
        const engine::Vector2 expected = glm::normalize(c.dir);
        EXPECT_NEAR(facing.x, expected.x, 1e-4f);
        EXPECT_NEAR(facing.z, expected.y, 1e-4f);
    }
    EXPECT_EQ(hero.transform().rotation(), engine::math::Identity());  // the entity itself stays unrotated
}

// Drives Move from the fixed step, so the distance covered depends on the fixed rate and not on
// the frame rate. The control refers back to this entity, which owns it, and stays null until the
// test sets it.
class MovingHero : public TestEntity {
public:
    std::unique_ptr<MoveControl> move;
    void FixedUpdate() override {
        if (move) move->Move();
    }
};

TEST_F(AnimationGlueTest, MoveStepsAtTheCurrentSpeedWithFootstepsOnlyDuringARun) {
    engine::GameObject& object = scene.CreateGameObject("Hero");
    MovingHero& hero = object.AddComponent<MovingHero>();
    hero.currentMoveSpeed = 5;
    hero.move = std::make_unique<MoveControl>(hero);
    hero.move->SetDirection({1, 0});
    EXPECT_TRUE(hero.move->IsMoving());

    Frames(60);  // 1 s: 50 fixed steps
    // 50 steps of 5 x 0.02 = 0.1 units make 5. The tolerance of 0.11 allows for one step more or
    // less at the edge of the second.
    EXPECT_NEAR(hero.transform().position().x, 5, 0.11f);
    EXPECT_TRUE(sounds.empty());  // no run is playing

    bool playing = true;
    CombatHooks::isPlaying = [&] { return playing; };
    // Starts the count afresh, so that what is heard below belongs to this second alone.
    sounds.clear();
    Frames(60);
    EXPECT_GE(sounds.size(), 3u);
    for (const auto& id : sounds) EXPECT_TRUE(id == "sfx_3" || id == "sfx_4" || id == "sfx_5" || id == "sfx_6") << id;

    // stopped, dead or gone: no step
    hero.move->SetDirection({0, 0});
    EXPECT_FALSE(hero.move->IsMoving());
    // Read after the direction was cleared. Ten frames hold about eight fixed steps, which would
    // add some 0.8 units if the hero still moved.
    const float x = hero.transform().position().x;
    Frames(10);
    EXPECT_EQ(hero.transform().position().x, x);
    // Gives a direction again, so that being dead is the only thing left to stop the hero.
    hero.move->SetDirection({1, 0});
    hero.dead = true;
    Frames(10);
    EXPECT_EQ(hero.transform().position().x, x);
}

TEST_F(AnimationGlueTest, TheMeleeDetectorAttacksWhenItsTargetTagTouches) {
    TestEntity& monster = Entity("Monster", {0, 0, 0});
    // The detector sits on a child of the monster, yet the attack is counted on the monster
    // itself. The claw's collider is a trigger, so it notices a touch without blocking anything.
    engine::GameObject& claw = scene.CreateGameObject("Claw", &monster.transform());
    claw.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    claw.AddComponent<engine::Rigidbody>().isKinematic = true;
    claw.AddComponent<MeleeDetection>();

    engine::GameObject& crate = scene.CreateGameObject("Crate");
    crate.SetTag("Obstacle");
    // Placed as far from the claw as the hero will be, with the same kind of collider, so the tag
    // is what tells them apart.
    crate.transform().SetPosition({0.2f, 0, 0});
    crate.AddComponent<engine::BoxCollider>();
    Frames(3);
    EXPECT_EQ(monster.contactAttacks, 0);

    engine::GameObject& hero = scene.CreateGameObject("Hero");
    hero.SetTag("Player");
    hero.transform().SetPosition({-0.2f, 0, 0});
    hero.AddComponent<engine::BoxCollider>();
    Frames(3);
    // The hero stays in touch for all three frames but causes one attack: the detector reacts to
    // the contact beginning, not to each frame of it.
    EXPECT_EQ(monster.contactAttacks, 1);
}

}  // namespace
