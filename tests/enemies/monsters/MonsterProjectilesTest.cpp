// The shipped monster projectiles fired by a real monster in a room of the run, through its own gun at the run's
// hero: the weave, the lob and its landing point, the seeker's turn, the split's fragments, and the boomerang's
// return. The shooter is the training dummy (it stands still and never attacks by itself) given a
// ranged damage, so every shot in the air is the test's.
#include "MonsterRoomTest.h"
#include "combat/CurveBullet.h"
#include "combat/IMonster.h"
#include "combat/ReturnBullet.h"
#include "combat/SeekingBullet.h"
#include "combat/SplitBullet.h"
#include "combat/ZicZacBullet.h"
#include "engine/core/Templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class MonsterProjectileTest : public MonsterRoomTest {
protected:
    static constexpr int shotDamage = 50;

    // The room of the run, once the hero's room-clear shield (from emptying the room) is down.
    void EnterFight() {
        EnterRoom();
        ASSERT_TRUE(Within(10, [] { return !Hero().IsInvulnerable(CharacterControl::Invulnerability::RoomClear); }));
    }

    // The dummy at a point, facing the hero, with a ranged damage.
    IMonster& Shooter(engine::Vector3 at = {0, 0, 3}) {
        EnemyBase& dummy = Spawn(1, at);
        dummy.stats.damageBullet.baseValue = shotDamage;
        shooter = &dummy;
        IMonster& face = dynamic_cast<Monster&>(dummy).Face();
        face.AutoAimAtHero();
        return face;
    }
    // One shot of the shipped template, straight ahead of the shooter; the projectile in flight.
    template <class T>
    T& Fire(IMonster& face, const std::string& name) {
        const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/" + name);
        EXPECT_NE(shot, nullptr) << name;
        const std::vector<int> ahead{90};
        face.Weapon().ShootMultipleDirection(1, 0, ahead, face.FirePosition(), shot, false, 0);
        Seconds(frame);
        std::vector<T*> flying = InFlight<T>();
        EXPECT_EQ(flying.size(), 1u) << name;
        return *flying.at(0);
    }
    template <class T>
    [[nodiscard]] static std::vector<T*> InFlight() {
        std::vector<T*> found;
        if (const engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (const engine::Transform* child : bullets->children()) {
                if (!child->gameObject().activeSelf()) continue;
                if (T* shot = child->gameObject().GetComponent<T>()) found.push_back(shot);
            }
        }
        return found;
    }
    [[nodiscard]] static bool Parked(const BulletBase& shot) { return !shot.gameObject().activeSelf(); }
    [[nodiscard]] static engine::Vector3 Ground(engine::Vector3 p) { return {p.x, 0, p.z}; }
    // Seconds of game time from now on.
    [[nodiscard]] static float Until(float seconds) { return engine::Time::time() + seconds; }

    EnemyBase* shooter = nullptr;
};

TEST_F(MonsterProjectileTest, TheWeaveSwingsToBothSidesOfItsLineAndHitsTheHero) {
    EnterFight();
    IMonster& face = Shooter();
    const float before = Hero().health;
    ZicZacBullet& shot = Fire<ZicZacBullet>(face, "Bullet_12");
    const engine::LifeRef<engine::GameObject> flight(&shot.gameObject());
    float lowest = 0, highest = 0, along = 0;
    const engine::Vector3 line = engine::math::Normalized(Ground(Hero().transform().position() - shot.pos));
    for (const float end = Until(3); flight && engine::Time::time() < end;) {
        const engine::Vector3 off = shot.transform().position() - shot.pos;
        const float side = glm::dot(off, shot.axis);
        lowest = std::min(lowest, side);
        highest = std::max(highest, side);
        along = std::max(along, glm::dot(Ground(shot.transform().position() - face.Position()), line));
        Seconds(frame);
    }
    EXPECT_LT(lowest, -0.2f);
    EXPECT_GT(highest, 0.2f);
    EXPECT_LE(std::max(-lowest, highest), shot.magnitude + 1e-3f) << "never wider than its swing";
    EXPECT_GT(along, 4.0f) << "it went down the line to the hero";
    EXPECT_FALSE(flight) << "parked at the hit";
    EXPECT_FLOAT_EQ(Hero().health, before - shotDamage);
}

TEST_F(MonsterProjectileTest, TheLobComesDownOnItsLandingPointNearTheHeroAndBursts) {
    EnterFight();
    IMonster& face = Shooter();
    const engine::Vector3 hero = Hero().transform().position();
    CurveBullet& shot = Fire<CurveBullet>(face, "Bullet_13");
    const engine::Vector3 landing = shot.LandingPoint();
    const float toHero = engine::math::Distance(Ground(face.Position()), Ground(hero));
    const float toLanding = engine::math::Distance(Ground(face.Position()), landing);
    EXPECT_LE(std::abs(toLanding - toHero), CurveBullet::aroundTargetMax + 0.05f) << "aimed around the hero";

    const engine::LifeRef<engine::GameObject> flight(&shot.gameObject());
    float highest = 0;
    for (const float end = Until(4); flight && engine::Time::time() < end;) {
        highest = std::max(highest, shot.transform().position().y);
        Seconds(frame);
    }
    EXPECT_FALSE(flight);
    const engine::Vector3 last = shot.transform().position();  // a parked copy stays where it was parked
    EXPECT_GT(highest, 1.0f) << "an arc, not a straight shot";
    EXPECT_NEAR(last.y, 0, 0.05f);
    EXPECT_LT(engine::math::Distance(Ground(last), landing), 0.05f);
    int bursts = 0;
    if (const engine::Transform* particles = ObjectPool::FindGroup("Particles")) {
        for (const engine::Transform* child : particles->children()) {
            bursts += child->gameObject().activeSelf() && child->gameObject().name == "Explosion_Bullet" &&
                      engine::math::Distance(Ground(child->position()), landing) < 0.05f;
        }
    }
    EXPECT_EQ(bursts, 1) << "one burst where it landed";
}

TEST_F(MonsterProjectileTest, TheSeekerTurnsTowardAHeroWhoSteppedAsideAndHitsIt) {
    EnterFight();
    IMonster& face = Shooter({0, 0, 3});
    const float before = Hero().health;
    SeekingBullet& shot = Fire<SeekingBullet>(face, "Bullet_14");
    Hero().transform().SetPosition({1.2f, 0, -2});  // off the line it was fired on
    const engine::LifeRef<engine::GameObject> flight(&shot.gameObject());
    auto angleToHero = [&] {
        const engine::Vector3 to =
            engine::math::Normalized(Ground(Hero().transform().position() - shot.transform().position()));
        const engine::Vector3 heading = engine::math::Normalized(Ground(shot.transform().forward()));
        return glm::degrees(std::acos(std::clamp(glm::dot(to, heading), -1.0f, 1.0f)));
    };
    const float startAngle = angleToHero();
    EXPECT_GT(startAngle, 10.0f);
    engine::Vector3 heading = shot.transform().forward();
    float fastestTurn = 0;
    for (const float end = Until(5); flight && engine::Time::time() < end;) {
        Seconds(frame);
        if (!flight) break;
        const engine::Vector3 now = shot.transform().forward();
        fastestTurn = std::max(fastestTurn, glm::degrees(std::acos(std::clamp(glm::dot(heading, now), -1.0f, 1.0f))));
        heading = now;
    }
    EXPECT_LE(fastestTurn, SeekingBullet::nearTurnSpeed * frame + 0.05f) << "turns at its own rate";
    EXPECT_FALSE(flight);
    EXPECT_FLOAT_EQ(Hero().health, before - shotDamage) << "it found the hero";
}

TEST_F(MonsterProjectileTest, TheSplitShotBurstsIntoItsFragmentsWhereItIs) {
    EnterFight();
    IMonster& face = Shooter({0, 0, 3});
    SplitBullet& shot = Fire<SplitBullet>(face, "Bullet_15");
    Hero().transform().SetPosition({4, 0, -5});  // nothing in its way: it flies its full time
    const engine::LifeRef<engine::GameObject> flight(&shot.gameObject());
    for (const float end = Until(3); flight && engine::Time::time() < end;) Seconds(frame);
    EXPECT_FALSE(flight) << "the split shot is gone";
    const engine::Vector3 last = shot.transform().position();  // a parked copy stays where it was parked
    std::vector<EnemyBullet*> fragments;
    for (EnemyBullet* b : InFlight<EnemyBullet>()) {
        if (b->gameObject().name == "Bullet_11") fragments.push_back(b);
    }
    ASSERT_EQ(fragments.size(), shot.angleSplit.size());
    for (EnemyBullet* fragment : fragments) {
        EXPECT_LT(engine::math::Distance(Ground(fragment->transform().position()), Ground(last)), 0.6f)
            << "fired from its last position";
        EXPECT_EQ(fragment->sourceDamage.Get(), shooter) << "the fragments are the shooter's";
    }
}

TEST_F(MonsterProjectileTest, TheBoomerangWaitsAtTheWallThenFliesBackToItsShooter) {
    EnterFight();
    IMonster& face = Shooter({0, 0, 1});
    face.SetYaw(90);  // at the side wall, away from the hero
    ReturnBullet& shot = Fire<ReturnBullet>(face, "Bullet_18");
    const engine::LifeRef<engine::GameObject> flight(&shot.gameObject());
    ASSERT_TRUE(Within(3, [&] { return !flight || shot.IsReturning(); })) << "it reaches the wall and turns";
    ASSERT_TRUE(flight);
    const float turnedAt = engine::Time::time();
    const float wallDistance = engine::math::Distance(Ground(shot.transform().position()), Ground(face.Position()));
    EXPECT_TRUE(Within(3, [&] { return !flight; })) << "back at its shooter";
    const float back = engine::Time::time() - turnedAt;
    // after the wait at the wall, back at twice its speed, parked within a unit of the shooter
    EXPECT_NEAR(back, (wallDistance - ReturnBullet::recycleDistance) / (2 * shot.speed), 0.1f);
}

}  // namespace
