// Floor webs and the web shot: the hero's slowdown and its restore (leaving, removal, parking, a monster passing
// through after the hero), the toxic web's one poison, a root that no web undoes, and the shot that leaves one web
// where the hero stood, roots the hero it hits and never flies through a wall.

#include "combat/Web.h"

#include "HeroTestSupport.h"
#include "combat/WebBullet.h"
#include "engine/core/Templates.h"
#include "engine/navigation/NavMeshSurface.h"

#include <cmath>
#include <vector>

namespace {

using combat_test::HeroTest;
using combat_test::TestEntity;
using combat_test::TestHero;

class WebTest : public HeroTest {
protected:
    // A web of the shipped template ("Web" or "WebToxic") laid at a point.
    Web& Lay(const char* name, engine::Vector3 at) {
        const engine::GameObject* original = engine::Templates::Get(std::string("ParticlePrefab/") + name);
        EXPECT_NE(original, nullptr);
        engine::GameObject* laid = Web::Lay(*original, at);
        return *laid->GetComponent<Web>();
    }

    // The webs lying now.
    [[nodiscard]] static std::vector<Web*> Webs() {
        std::vector<Web*> found;
        if (engine::Transform* group = ObjectPool::FindGroup("Particles")) {
            for (engine::Transform* child : group->children()) {
                auto* web = child->gameObject().GetComponent<Web>();
                if (web && child->gameObject().activeSelf()) found.push_back(web);
            }
        }
        return found;
    }

    // The shipped web shot fired by a monster at the origin toward +z (its gun turns it toward the hero).
    WebBullet& Shoot(TestEntity& shooter, engine::Vector3 from = {0, 0.5f, 0}) {
        const engine::GameObject* shotTemplate = engine::Templates::Get("BulletPrefab/Bullet_Web");
        EXPECT_NE(shotTemplate, nullptr);
        engine::GameObject& object = ObjectPool::Spawn(*shotTemplate, from, engine::math::Identity(), "Bullets");
        auto& shot = *object.GetComponent<WebBullet>();
        shot.Init(shooter, 0, false, false);
        return shot;
    }

    TestEntity& Shooter() {
        TestEntity& shooter = Entity("Spider", {0, 0, 0}, 1000, "Enemy");
        shooter.stats.damageBullet.baseValue = 40;
        return shooter;
    }

    // A walkable floor under the test room.
    void Floor() {
        engine::GameObject& room = scene.CreateGameObject("Room");
        auto& surface = room.AddComponent<engine::NavMeshSurface>();
        surface.agentRadius = 0.3f;
        engine::GameObject& floor = scene.CreateGameObject("Floor", &room.transform());
        floor.SetLayer(engine::Layers::NameToLayer("Ground"));
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 30});
        ASSERT_TRUE(surface.BuildNavMesh());
    }

    // A monster body that walks about by hand (no target, so the hero does not fire at it).
    TestEntity& Walker(engine::Vector3 at) {
        TestEntity& monster = Entity("Walker", at, 1000, "Enemy");
        monster.gameObject().SetTag("Enemy");
        auto& body = monster.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.2f);
        body.SetCenter({0, 0.6f, 0});
        monster.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        return monster;
    }

    static void MoveTo(TestHero& hero, engine::Vector3 at) { hero.transform().SetPosition(at); }
};

TEST_F(WebTest, AToxicWebSlowsByAThirdDrainsOnceASecondAndPoisonsOnce) {
    TestHero& hero = Hero({0, 0, -4});
    const float full = hero.MoveSpeed();
    Web& web = Lay("WebToxic", {0, 0, 0});
    ASSERT_TRUE(web.toxic);
    Frames(2);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, full);

    MoveTo(hero, {0, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, full - full / 3);
    EXPECT_TRUE(web.playerGetToxic);
    const float entered = hero.currentMoveSpeed;
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, entered - web.speedReducePerSec);  // one drain after a second or so

    // out and in again while the poison runs: a third off again, no second poison
    MoveTo(hero, {0, 0, -4});
    Frames(2);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, full);
    MoveTo(hero, {0, 0, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, full - full / 3);
    Seconds(4);
    EXPECT_FLOAT_EQ(hero.health, 1000 - 3 * Web::poisonDamage);
    EXPECT_FALSE(web.playerGetToxic);

    // a plain web does not poison
    MoveTo(hero, {0, 0, -4});
    Frames(2);
    Lay("Web", {0, 0, -4});
    Seconds(3);
    EXPECT_FLOAT_EQ(hero.health, 1000 - 3 * Web::poisonDamage);
}

TEST_F(WebTest, ADrainThatWouldStopTheHeroLetsItTearFree) {
    TestHero& hero = Hero();
    Web& web = Lay("Web", {0, 0, 0});
    web.speedReducePerSec = 2;
    const float full = hero.MoveSpeed();
    Frames(2);
    ASSERT_FLOAT_EQ(hero.currentMoveSpeed, full - full / 3);  // 3.33
    Seconds(1.2f);
    EXPECT_NEAR(hero.currentMoveSpeed, full - full / 3 - 2, 1e-4);  // 1.33
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, full);  // -0.67 would have walked it backwards
    EXPECT_GT(hero.currentMoveSpeed, 0);
}

TEST_F(WebTest, TheHeroGetsItsSpeedBackWhateverPassedThroughTheWebLast) {
    enum class End { HeroLeaves, TimeRunsOut, RoomChanges };
    for (const End end : {End::HeroLeaves, End::TimeRunsOut, End::RoomChanges}) {
        SCOPED_TRACE(static_cast<int>(end));
        TestHero& hero = Hero();
        Web& web = Lay("Web", {0, 0, 0});
        web.liveTime = 3;
        Frames(2);
        ASSERT_LT(hero.currentMoveSpeed, hero.MoveSpeed());
        // a monster walks through after the hero and out again
        TestEntity& monster = Walker({3, 0, 0});
        Frames(2);
        monster.transform().SetPosition({0.5f, 0, 0.5f});
        Frames(2);
        monster.transform().SetPosition({3, 0, 3});
        Frames(2);
        ASSERT_LT(hero.currentMoveSpeed, hero.MoveSpeed());
        switch (end) {
            case End::HeroLeaves:
                MoveTo(hero, {0, 0, -4});
                Frames(2);
                break;
            case End::TimeRunsOut:
                Seconds(3);
                EXPECT_TRUE(Webs().empty());
                break;
            case End::RoomChanges:
                ObjectPool::DespawnGroup("Particles");
                break;
        }
        EXPECT_FLOAT_EQ(hero.currentMoveSpeed, hero.MoveSpeed());
        // a web that goes away after the hero left does not touch the hero's speed any more
        MoveTo(hero, {0, 0, -4});
        Frames(2);
        hero.currentMoveSpeed = 1.5f;
        ObjectPool::DespawnGroup("Particles");
        EXPECT_FLOAT_EQ(hero.currentMoveSpeed, 1.5f);

        scene.DestroyImmediate(hero.gameObject());
        scene.DestroyImmediate(monster.gameObject());
    }
}

TEST_F(WebTest, AShotStandingHeroIsRootedForASecondAndNoWebUndoesTheRoot) {
    TestHero& hero = Hero({0, 0, 6});
    Lay("Web", {0, 0, 6});
    Frames(2);
    TestEntity& spider = Shooter();
    WebBullet& shot = Shoot(spider);
    Seconds(1.0f / shot.speed + 0.2f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hero.health, 1000 - 40);
    EXPECT_EQ(Webs().size(), 1u);  // only the one laid by hand: a hit leaves none
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, 0);

    // stays, drains and the web's own end all leave the root alone; its end gives the full speed back
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, 0);
    ObjectPool::DespawnGroup("Particles");
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, 0);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero.currentMoveSpeed, hero.MoveSpeed());
}

TEST_F(WebTest, AShotFromSixUnitsAtAHeroWhoSteppedAsideLeavesOneWebWhereItStood) {
    Floor();
    Wall("FarWall", {0, 0.5f, 12}, {8, 1, 0.4f});
    TestHero& hero = Hero({0, 0, 6});
    TestEntity& spider = Shooter();
    WebBullet& shot = Shoot(spider);
    MoveTo(hero, {2.5f, 0, 6});
    Seconds(1.0f / shot.speed);  // it reaches the point in 1 / speed seconds whatever the distance
    ASSERT_EQ(Webs().size(), 1u);
    const engine::Vector3 at = Webs().front()->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4);
    EXPECT_NEAR(at.z, 6, 1e-4);
    EXPECT_TRUE(shot.gameObject().activeSelf());  // it flies on

    Seconds(2);  // on into the far wall, which takes it without another web
    EXPECT_FALSE(shot.gameObject().activeSelf());
    EXPECT_EQ(Webs().size(), 1u);
    EXPECT_FLOAT_EQ(hero.health, 1000);
}

TEST_F(WebTest, AWallBeforeThePointStopsTheShotWhereItLeavesItsWeb) {
    Floor();
    // a thin wall far off: the shot's steps (0.2 per frame here) are longer than the wall is thick
    Wall("Thin", {0, 0.5f, 8}, {8, 1, 0.1f});
    Hero({0, 0, 12});
    TestEntity& spider = Shooter();
    WebBullet& shot = Shoot(spider);
    shot.speed = 1;
    Seconds(1.2f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
    ASSERT_EQ(Webs().size(), 1u);
    const engine::Vector3 at = Webs().front()->transform().position();
    EXPECT_LT(at.z, 8);
    EXPECT_GT(at.z, 6.5f);
}

}  // namespace
