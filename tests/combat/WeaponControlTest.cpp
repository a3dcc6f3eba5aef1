/*
 * Fires volleys and timed patterns from a weapon and checks the shots they leave behind: where
 * they stand, which way they face, their damage modifier and their crit and ability flags. The
 * fixture builds a shooter, its fire point, a still shot template and the weapon; a test then
 * fires, steps frames where time matters, and reads the result through Shots(). Shots stay in that
 * list until they are parked, so later counts in a test include earlier passes unless ParkAll()
 * ran in between. The timing checks rest on a frame of about 16.7 ms, so 3 frames are 50 ms.
 */
#include "combat/WeaponControl.h"

#include "CombatTestSupport.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::TestBullet;
using combat_test::TestEntity;

// A shooter at the origin whose model faces +z, with a fire point 0.5 up, firing test shots that stand still where
// they appear (speed 0), so each volley's layout can be read off the pool's copies.
class WeaponControlTest : public CombatTest {
protected:
    // The template table is static and outlives a single test, so it is emptied here before the
    // shot is made and again in the destructor.
    WeaponControlTest() {
        engine::Templates::Clear();
        shot = &combat_test::ShippedWith("BulletPrefab/HeroBullet_Default", "BulletPrefab/StillShot",
                                         nlohmann::json::array({{{"type", "TestBullet"}, {"speed", 0}}}));
        shooter = &Entity("Shooter", {0, 0, 0}, 100, "Player");
        shooter->bulletTemplate = shot;
        shooter->stats.damageBullet.baseValue = 100;
        // The fire point is a child of the shooter, so it moves along with it; the multishot test
        // relies on that.
        engine::GameObject& point = scene.CreateGameObject("FirePoint", &shooter->transform());
        point.transform().SetLocalPosition({0, 0.5f, 0});
        firePoint = &point.transform();
        weapon = std::make_unique<WeaponControl>(*shooter, firePoint);
    }
    // The weapon goes first, while its shooter and the templates still exist, then the pooled
    // copies, then the templates they were made from. The base fixture is torn down after this
    // body.
    ~WeaponControlTest() override {
        weapon.reset();
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    // The shots flying now, in the order they were fired.
    [[nodiscard]] std::vector<TestBullet*> Shots() const {
        // Parked copies remain children of the group but are inactive, so they are filtered out.
        // Before anything has been spawned there may be no group at all, which counts as no shots.
        std::vector<TestBullet*> flying;
        if (engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (engine::Transform* child : bullets->children()) {
                if (child->gameObject().activeSelf()) flying.push_back(child->gameObject().GetComponent<TestBullet>());
            }
        }
        return flying;
    }
    void ParkAll() { ObjectPool::DespawnGroup("Bullets"); }

    const engine::GameObject* shot = nullptr;
    TestEntity* shooter = nullptr;
    engine::Transform* firePoint = nullptr;
    // Owned by the fixture, unlike the raw pointers above, so that PatternEndTest can replace the
    // weapon in the middle of a pattern.
    std::unique_ptr<WeaponControl> weapon;
};

TEST_F(WeaponControlTest, FanModifiersShrinkWithEachExtraProjectile) {
    // Indexed by projectile count. None or one costs nothing; after that the loss grows in ever
    // smaller steps of 25, 12, 8, 6 and 5 points.
    const int expected[] = {0, 0, -25, -37, -45, -51, -56};
    for (int count = 0; count <= 6; ++count) EXPECT_EQ(WeaponControl::GetBulletDecreaseValue(count), expected[count]);
}

TEST_F(WeaponControlTest, AFrontFanIsARowOfParallelShotsAndOnlyTheFirstCarries) {
    weapon->frontBullet = true;
    weapon->frontBulletCount = 3;
    weapon->Attack(0);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    // Neighbours stand 0.25 apart and the row is centred on the fire point.
    const float xs[] = {0.25f, 0.0f, -0.25f};  // the first on the right of the row
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vector3 at = shots[i]->transform().position();
        EXPECT_NEAR(at.x, xs[i], 1e-4f);
        EXPECT_NEAR(at.y, 0.5f, 1e-4f);
        EXPECT_NEAR(at.z, 0.15f, 1e-4f);  // the fire point's radius ahead
        EXPECT_NEAR(shots[i]->transform().forward().z, 1, 1e-4f);
        EXPECT_EQ(shots[i]->damageModifier, -37);
        EXPECT_EQ(shots[i]->canCrit, i == 0);
        EXPECT_EQ(shots[i]->canInstallAbility, i == 0);
        EXPECT_EQ(shots[i]->sourceDamage.Get(), shooter);
    }
}

TEST_F(WeaponControlTest, PatternAnglesTurnFromTheOwnersFacing) {
    struct Case {
        // An angle of 90 is straight ahead, 0 the owner's right, 180 its left and 270 behind it.
        // With a facing of 90 the owner looks along +x, so angle 90 gives (1, 0) and angle 180,
        // its left, gives (0, 1).
        float facing, angle;
        engine::Vector2 direction;  // (x, z) of the shot's flight
    };
    const Case cases[] = {
        {0, 90, {0, 1}},  {0, 0, {1, 0}},   {0, 180, {-1, 0}}, {0, 270, {0, -1}}, {0, 45, {0.7071f, 0.7071f}},
        {90, 90, {1, 0}}, {90, 180, {0, 1}}};
    for (const Case& c : cases) {
        // The root is turned, not the shooter's own transform, because the facing is taken from
        // there.
        shooter->root->SetLocalEulerAngles({0, c.facing, 0});
        weapon->CreateBullet(c.angle, 1, weapon->FirePoint(), weapon->firePointRadius, shot, 0, false, false);
        const auto shots = Shots();
        ASSERT_EQ(shots.size(), 1u);
        const engine::Vector3 forward = shots[0]->transform().forward();
        EXPECT_NEAR(forward.x, c.direction.x, 1e-3f) << c.facing << " / " << c.angle;
        EXPECT_NEAR(forward.z, c.direction.y, 1e-3f) << c.facing << " / " << c.angle;
        // it appears the fire point's radius out along that direction
        const engine::Vector3 at = shots[0]->transform().position();
        EXPECT_NEAR(at.x, c.direction.x * 0.15f, 1e-3f);
        EXPECT_NEAR(at.z, c.direction.y * 0.15f, 1e-3f);
        // Without this the next case would find two shots instead of one.
        ParkAll();
    }
}

TEST_F(WeaponControlTest, TheFullVolleyAddsDiagonalSideAndRearFans) {
    weapon->diagonalBullet = true;
    weapon->diagonalBulletCount = 2;
    weapon->sideBullet = true;
    weapon->sideBulletCount = 1;
    weapon->rearBullet = true;
    weapon->rearBulletCount = 3;
    weapon->Attack(0);
    const auto shots = Shots();
    // 1 front, 2 + 2 diagonal, 1 + 1 side, 3 rear
    ASSERT_EQ(shots.size(), 10u);
    // The front shot is fired although frontBullet was never switched on, and it comes first.
    EXPECT_TRUE(shots[0]->canCrit);
    int rear = 0;
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_FALSE(shots[i]->canCrit);
        EXPECT_FALSE(shots[i]->canInstallAbility);
        // Side and diagonal shots do not point this far backwards, so the test picks out the rear
        // fan alone.
        if (shots[i]->transform().forward().z < -0.99f) {
            ++rear;
            EXPECT_EQ(shots[i]->damageModifier, -37);
        }
    }
    EXPECT_EQ(rear, 3);
    EXPECT_EQ(shots[1]->damageModifier, -25);  // a diagonal pair's
}

TEST_F(WeaponControlTest, MultishotRepeatsTheVolley100MsLaterFromWhereTheFirePointIsThen) {
    weapon->multishot = true;
    weapon->frontBullet = true;
    weapon->frontBulletCount = 3;
    weapon->Attack(-10);
    ASSERT_EQ(Shots().size(), 3u);
    // The modifier passed to Attack adds to the fan's own: -10 and -37 for three shots make -47.
    EXPECT_EQ(Shots()[0]->damageModifier, -47);
    // Moved before the repeat is due, so the second volley starts at 2 + 0.15 = 2.15.
    shooter->transform().SetPosition({0, 0, 2});
    Frames(3);  // 50 ms
    EXPECT_EQ(Shots().size(), 3u);
    // Seven frames in all, about 117 ms, which is past the 100 ms delay.
    Frames(4);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_NEAR(shots[3]->transform().position().z, 2.15f, 1e-4f);
    EXPECT_EQ(shots[3]->damageModifier, -47);
}

TEST_F(WeaponControlTest, PassesOverAnAngleListRunOnRealTimeAlsoDuringThePause) {
    const int angles[] = {0, 90, 180};
    // Three passes, 200 ms apart, with one shot per angle: three shots at 0, 200 and 400 ms.
    weapon->ShootMultipleDirection(3, 200, angles, {1, 0.5f, 1}, shot, false, 0);
    EXPECT_EQ(Shots().size(), 3u);  // the first pass at once
    engine::Time::SetTimeScale(0);
    Frames(13);  // 217 ms of real time
    EXPECT_EQ(Shots().size(), 6u);
    Frames(14);  // 450 ms
    EXPECT_EQ(Shots().size(), 9u);
    // Half a second more shows that no fourth pass follows.
    Frames(30);
    EXPECT_EQ(Shots().size(), 9u);
    for (TestBullet* b : Shots()) EXPECT_NEAR(b->transform().position().y, 0.5f, 1e-4f);

    ParkAll();
    // An empty angle list is accepted and gives passes without shots.
    weapon->ShootMultipleDirection(3, 100, std::span<const int>(), {0, 0, 0}, shot, false, 0);
    Frames(20);
    EXPECT_TRUE(Shots().empty());
}

struct EndCase {
    const char* what;
    // A plain function pointer, so the cases capture nothing and get what they change as
    // arguments. The weapon comes as a reference to its owner, which lets a case replace it.
    void (*end)(TestEntity& shooter, std::unique_ptr<WeaponControl>& weapon);
};

class PatternEndTest : public WeaponControlTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PatternEndTest, APatternWhoseShooterIsGoneFiresNothingMore) {
    const int angles[] = {90};
    weapon->ShootMultipleDirection(5, 100, angles, {0, 0.5f, 0}, shot, false, 0);
    weapon->ShootBulletWithDelay(5, 100, 101, angles, 0);
    weapon->ShootBulletRandomAngle(5, 0, 360, 100, 0, nullptr, nullptr);
    // Each of the three patterns fires its first shot at once, and all three still have four to
    // go.
    EXPECT_EQ(Shots().size(), 3u);
    GetParam().end(*shooter, weapon);
    // One second, well beyond the roughly 400 ms the patterns would need to finish.
    Frames(60);
    EXPECT_EQ(Shots().size(), 3u) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PatternEndTest,
    ::testing::Values(EndCase{"dies", [](TestEntity& s, std::unique_ptr<WeaponControl>&) { s.dead = true; }},
                      EndCase{"is parked",
                              [](TestEntity& s, std::unique_ptr<WeaponControl>&) { s.gameObject().SetActive(false); }},
                      EndCase{"gets a new gun",
                              [](TestEntity& s, std::unique_ptr<WeaponControl>& w) {
                                  // The shooter lives on here, so the pattern has to end with the
                                  // weapon that started it.
                                  w = std::make_unique<WeaponControl>(s, nullptr);
                              }},
                      EndCase{"is destroyed", [](TestEntity& s, std::unique_ptr<WeaponControl>&) {
                                  // The fixture's shooter pointer dangles from here on, so nothing
                                  // after this may read through it.
                                  s.scene().DestroyImmediate(s.gameObject());
                              }}));

TEST_F(WeaponControlTest, RandomAngleShotsStopWhenTheConditionSaysSo) {
    int actions = 0;
    bool stop = true;
    weapon->ShootBulletRandomAngle(
        4, 0, 360, 50, 0, [&] { ++actions; }, [&] { return stop; });
    // The condition is already true before the first shot, so neither a shot nor an action
    // happens.
    Frames(30);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(actions, 0);

    stop = false;
    weapon->ShootBulletRandomAngle(
        4, 80, 100, 50, 0, [&] { ++actions; },
        [&] {
            return actions >= 2;  // asked before every shot
        });
    Frames(30);
    EXPECT_EQ(actions, 2);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    // Angles 80 to 100 lie within 10 degrees of straight ahead; the extra half degree is
    // tolerance. The cosine falls as the angle grows, hence the greater-than.
    for (TestBullet* b : shots) EXPECT_GT(b->transform().forward().z, std::cos(10.5f * engine::math::deg2Rad));
}

TEST_F(WeaponControlTest, DelayedShotsPauseARandomWhileInTheirRange) {
    const int angles[] = {90, 90};
    weapon->ShootBulletWithDelay(2, 200, 300, angles, 0);  // four shots, each followed by 200 .. 299 ms
    EXPECT_EQ(Shots().size(), 1u);
    Frames(11);  // 183 ms
    EXPECT_EQ(Shots().size(), 1u);
    // Eighteen frames are 300 ms, past the longest first pause of 299 ms but short of 400 ms, the
    // earliest a third shot could come.
    Frames(7);  // 300 ms
    EXPECT_EQ(Shots().size(), 2u);
    // About 1300 ms in all, more than three of the longest pauses (897 ms).
    Frames(60);
    EXPECT_EQ(Shots().size(), 4u);

    // an empty or reversed range pauses its lower end
    ParkAll();
    weapon->ShootBulletWithDelay(1, 100, 50, angles, 0);
    Frames(5);  // 83 ms
    EXPECT_EQ(Shots().size(), 1u);
    Frames(2);
    EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(WeaponControlTest, AnOwnerWithoutAProjectileFiresNothing) {
    shooter->bulletTemplate = nullptr;
    // Built after the template was cleared, so this weapon has no projectile at any point of its
    // life.
    WeaponControl empty(*shooter, firePoint);
    empty.Attack(0);
    const int angles[] = {90};
    empty.ShootBulletWithDelay(3, 10, 20, angles, 0);
    // About 167 ms, enough for all three delayed shots had there been a projectile.
    Frames(10);
    EXPECT_TRUE(Shots().empty());
}

}  // namespace
