/*
 * Checks how monster projectiles fly, hit and go back to their pool, one behaviour per test. The
 * fixture puts a shooter at the origin and a hero ahead of it. A test registers a projectile
 * template, usually through Shot, launches it with Fire, which spawns it from the pool and then
 * calls Init, and steps the scene with Frames or FlyUntilParked. Results are read from the hero's
 * recorded hits and from the projectile itself, which stays readable after its flight because a
 * pooled object is deactivated rather than destroyed. Templates and pools are static, so the
 * fixture clears them around each test.
 */
#include "combat/EnemyBullet.h"

#include "CombatTestSupport.h"
#include "combat/CurveBullet.h"
#include "combat/FireBreathBullet.h"
#include "combat/HealingBullet.h"
#include "combat/MeteorBullet.h"
#include "combat/ReturnBullet.h"
#include "combat/SeekingBullet.h"
#include "combat/SplitBullet.h"
#include "combat/StraightBullet.h"
#include "combat/VenomBullet.h"
#include "combat/ZicZacBullet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/setup/EngineSetup.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// A monster at the origin facing +z shooting at a hero 6 ahead; shots are test templates of each class with a small
// box and a model, sweeping for the hero and for obstacles.
class EnemyBulletTest : public CombatTest {
protected:
    EnemyBulletTest() {
        engine::Templates::Clear();
        engine::EngineSetup::SetUpScene(scene);
        hero = &Entity("Hero", {0, 0, 6}, 1000, "Player");
        hero->gameObject().SetTag("Player");
        hero->monster = false;
        // The capsule spans heights 0 to 1.2, so shots fired level at the usual 0.5 meet it.
        auto& body = hero->gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.4f);
        body.SetHeight(1.2f);
        body.SetCenter({0, 0.6f, 0});
        hero->gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;

        shooter = &Entity("Shooter", {0, 0, 0}, 1000, "Enemy");
        // The base damage that the hit checks below expect: 40 for a direct hit or an explosion,
        // and a quarter of it for healing.
        shooter->stats.damageBullet.baseValue = 40;
        shooter->obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
    }
    ~EnemyBulletTest() override {
        // Pools are emptied before the templates their objects were spawned from.
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    // A projectile template of a class with its own fields, sweeping for the hero and for walls.
    const engine::GameObject& Shot(const std::string& type, nlohmann::json fields = nlohmann::json::object(),
                                   nlohmann::json extraComponents = nlohmann::json::array()) {
        // The fields are taken by value, so writing the type and root here leaves the caller's
        // JSON alone.
        fields["type"] = type;
        // Only a missing mask gets the default. A test passes 0 to make a shot that meets nothing,
        // or just "Wall" to let it pass the hero.
        if (!fields.contains("layerMask")) fields["layerMask"] = {"Player", "Obstacle", "Wall"};
        fields["root"] = "Model";
        // The box is disabled, so it makes no physics contacts by itself; the shots find what they
        // hit by sweeping with their layer mask.
        nlohmann::json components = nlohmann::json::array(
            {{{"type", "BoxCollider"}, {"enabled", false}, {"isTrigger", true}, {"size", {0.4, 0.4, 0.4}}}});
        // Extras go in ahead of the projectile component, so a flame's particle system comes
        // before the class that drives it.
        for (const auto& extra : extraComponents) components.push_back(extra);
        components.push_back(fields);
        // The running number keeps templates of one class apart within a test: the first two
        // seeker templates become TestSeekingBullet1 and TestSeekingBullet2.
        const std::string name = "Test" + type + std::to_string(++templates);
        return engine::Templates::Add(
            "BulletPrefab/" + name,
            {{"name", name}, {"layer", "Bullet"}, {"components", components}, {"children", {{{"name", "Model"}}}}});
    }

    // One projectile of the shooter from a point toward a yaw (0 = +z), as its gun fires them.
    template <class T>
    T& Fire(const engine::GameObject& shot, engine::Vector3 from = {0, 0.5f, 0.2f}, float yaw = 0, int modifier = 0) {
        engine::GameObject& object = ObjectPool::Spawn(shot, from, engine::math::Euler(0, yaw, 0), "Bullets");
        // T may be a base class such as EnemyBullet, which lets one loop fire several types. The
        // template must carry a component of that type, since the result is dereferenced
        // unchecked.
        T& bullet = *object.GetComponent<T>();
        bullet.Init(*shooter, modifier, false, false);
        return bullet;
    }

    // The position is the box's centre: a wall 0.2 deep at z = 3 has its near face at 2.9. The
    // reference lets a looping test destroy the wall before its next case.
    engine::GameObject& Wall(engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject& wall = scene.CreateGameObject("Wall");
        wall.SetTag("Obstacle");
        wall.SetLayer(engine::Layers::NameToLayer("Wall"));
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>().SetSize(size);
        return wall;
    }

    [[nodiscard]] static bool Parked(const BulletBase& bullet) { return !bullet.gameObject().activeSelf(); }
    // Runs frames of 1/60 s until the projectile is parked or the time is up; the seconds it flew.
    float FlyUntilParked(const BulletBase& bullet, float limit = 10) {
        float t = 0;
        // The limit keeps a shot that never parks from hanging the test. Running out of time also
        // returns normally, so callers that care check Parked afterwards. A shot already parked
        // gives 0.
        while (!Parked(bullet) && t < limit) {
            Frames();
            t += 1.0f / 60;
        }
        return t;
    }

    // Active shots only, since parked ones remain children of the group. The list is empty when no
    // group exists yet.
    [[nodiscard]] std::vector<BulletBase*> Flying() const {
        std::vector<BulletBase*> flying;
        if (engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
            for (engine::Transform* child : bullets->children())
                if (child->gameObject().activeSelf()) flying.push_back(child->gameObject().GetComponent<BulletBase>());
        }
        return flying;
    }

    TestEntity* hero = nullptr;
    TestEntity* shooter = nullptr;
    int templates = 0;
};

// Fires each type at the hero with a modifier of -50 and expects exactly one normal hit of the
// full 40, or none when a wall stands between them.
TEST_F(EnemyBulletTest, AHitDealsTheShootersDamageUnchangedAndAWallStopsTheShot) {
    struct Case {
        const char* type;
        bool wall;
    };
    // every class that flies ahead: the volley's damage modifier never changes what a monster's shot deals
    const Case cases[] = {{"StraightBullet", false}, {"ZicZacBullet", false}, {"HealingBullet", false},
                          {"VenomBullet", false},    {"ReturnBullet", false}, {"SplitBullet", false},
                          {"StraightBullet", true},  {"HealingBullet", true}, {"VenomBullet", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.wall ? " behind a wall" : ""));
        // The hero is shared by all cases, so hits from the previous one must go before counting.
        hero->hits.clear();
        engine::GameObject* wall = c.wall ? &Wall({0, 0.5f, 3}, {4, 1, 0.2f}) : nullptr;
        nlohmann::json fields = {{"speed", 8}};
        // The shot covers the five and a half units to the hero in about 0.7 s at speed 8, so a 5
        // s delay makes it hit before it would split.
        if (std::string(c.type) == "SplitBullet") fields["timeDelayBeforeSplit"] = 5;
        // A swing of 0.2 stays within the hero's radius of 0.4, so the weaving shot cannot miss.
        if (std::string(c.type) == "ZicZacBullet") fields["magnitude"] = 0.2;
        auto& bullet = Fire<EnemyBullet>(Shot(c.type, fields), {0, 0.5f, 0.2f}, 0, -50);
        FlyUntilParked(bullet, 3);
        EXPECT_TRUE(Parked(bullet));
        // (a venom's poison ticks come later and are its own test's)
        std::vector<combat_test::Hit> direct;
        for (const combat_test::Hit& hit : hero->hits)
            if (hit.type != HitType::Poison) direct.push_back(hit);
        if (c.wall) {
            EXPECT_TRUE(direct.empty());
        } else {
            // ASSERT guards the element access on the next line when nothing was hit.
            ASSERT_EQ(direct.size(), 1u);
            EXPECT_EQ(direct[0], (combat_test::Hit{40, HitSource::Bullet, HitType::Normal}));
        }
        // Removed at once, or the next case's shot would stop at it.
        if (wall) scene.DestroyImmediate(*wall);
    }
}

// With bounceTime 1 the shot turns back at the right wall and at the left one, then parks on its
// third contact. That is roughly 14 units at speed 10, about 1.4 s, well inside the 240 frames
// allowed.
TEST_F(EnemyBulletTest, AStraightShotReboundsBounceTimePlusOneTimesThenParks) {
    shooter->abilityStats.bounceWall = 1;
    shooter->abilityStats.bounceTime = 1;
    Wall({3, 0.5f, 0}, {0.2f, 1, 6});
    Wall({-3, 0.5f, 0}, {0.2f, 1, 6});
    auto& bullet = Fire<StraightBullet>(Shot("StraightBullet", {{"speed", 10}}), {0, 0.5f, 0}, 90);
    // The highest count is tracked during flight because parking sets it back to 0.
    int most = 0;
    for (int frame = 0; frame < 240 && !Parked(bullet); ++frame) {
        Frames();
        most = std::max(most, bullet.count);
        EXPECT_LT(std::abs(bullet.transform().position().x), 3.0f);  // never into a wall
    }
    EXPECT_EQ(most, 2);
    EXPECT_TRUE(Parked(bullet));
    EXPECT_EQ(bullet.count, 0);  // the next flight starts over
}

TEST_F(EnemyBulletTest, WeavingShotsFiredTogetherSwingInStepAboutTheirLine) {
    // An empty layer mask lets both shots fly the full second without hitting anything.
    const auto& weave = Shot("ZicZacBullet", {{"speed", 3}, {"frequency", 6}, {"magnitude", 0.5}, {"layerMask", 0}});
    auto& left = Fire<ZicZacBullet>(weave, {-1, 0.5f, 0.2f});
    auto& right = Fire<ZicZacBullet>(weave, {1, 0.5f, 0.2f});
    float widest = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames();
        // both centres start at the shooter's own fire point and fly ahead at the speed
        EXPECT_NEAR(left.pos.z, 3.0f * static_cast<float>(frame) / 60, 1e-3f);
        // The pos field is the centre line and the transform carries the swing, so the difference
        // removes the different starting x and leaves two offsets that can be compared directly.
        const float swingLeft = left.transform().position().x - left.pos.x;
        const float swingRight = right.transform().position().x - right.pos.x;
        EXPECT_NEAR(swingLeft, swingRight, 1e-4f);
        EXPECT_LE(std::abs(swingLeft), 0.5f + 1e-4f);
        widest = std::max(widest, std::abs(swingLeft));
    }
    EXPECT_GT(widest, 0.45f);  // it really weaves
}

TEST_F(EnemyBulletTest, ALobbedShotLandsWhereTheHerosDistanceTakesIt) {
    // fired along +x with the hero 6 away along +z: the direction is the shooter's, the hero sets the length
    const engine::AnimationCurve arc({{0, 0}, {0.5f, 2}, {1, 0.25f}});
    struct Case {
        const char* what;
        const char* randomType;
        float speed;
        float minDistance, maxDistance;  // of the landing point from the start
        float seconds;                   // of flight; < 0: not checked
    };
    // At speed 3 the 6 units to the hero take 2 s. The random types get a range around 6 and no
    // time check, as their length differs from draw to draw.
    const Case cases[] = {{"as measured", "NoRandom", 3, 6, 6, 2},
                          {"random length", "RandomDistance", 3, 3, 9, -1},
                          {"around the hero", "AroundTarget", 3, 4, 8, -1},
                          {"speed 0 lands at once", "NoRandom", 0, 6, 6, 1.0f / 60}};
    for (const Case& c : cases) {
        // Repeated because the random cases pick a new landing point on each shot.
        for (int draw = 0; draw < 4; ++draw) {
            SCOPED_TRACE(std::string(c.what) + " draw " + std::to_string(draw));
            nlohmann::json fields = {{"speed", c.speed}, {"randomType", c.randomType}, {"layerMask", {"Wall"}}};
            // The same keys as arc above, so the final height can be compared with the curve's end
            // value of 0.25.
            fields["flyCurve"] = {{0, 0}, {0.5, 2}, {1, 0.25}};
            auto& lob = Fire<CurveBullet>(Shot("CurveBullet", fields), {0, 0.5f, 0}, 90);
            // Read before the flight, so the announced landing point is checked against where the
            // shot really ends.
            const engine::Vector3 landing = lob.LandingPoint();
            EXPECT_NEAR(landing.z, 0, 1e-4f);
            EXPECT_GE(landing.x, c.minDistance - 1e-3f);
            EXPECT_LE(landing.x, c.maxDistance + 1e-3f);
            // Five seconds cover the longest flight, 9 units at speed 3, which takes 3 s.
            const float flew = FlyUntilParked(lob, 5);
            EXPECT_TRUE(Parked(lob));
            const engine::Vector3 last = lob.transform().position();  // where it came down
            EXPECT_NEAR(last.x, landing.x, 1e-3f);
            EXPECT_NEAR(last.y, arc.Evaluate(1), 1e-3f);
            if (c.seconds > 0) {
                EXPECT_NEAR(flew, c.seconds, 1.5f / 60);
            }
        }
    }
    // The mask names walls only and no explosion is set, so the hero must stay untouched.
    EXPECT_TRUE(hero->hits.empty());
}

// The shot is fired along +z, where the hero stands, so a landing at the hero's distance of 6
// falls on the hero and inside the 1.5 blast radius.
TEST_F(EnemyBulletTest, ALobbedShotThatExplodesHurtsTheHeroAtTheLandingOnce) {
    const engine::GameObject& blast =
        engine::Templates::Add("ParticlePrefab/TestBlast", nlohmann::json::parse(R"({"name": "TestBlast"})"));
    // it passes over the hero's head (its sweep looks for walls only) and comes down on it
    auto& lob = Fire<CurveBullet>(Shot("CurveBullet", {{"speed", 6},
                                                       {"explodeOnHit", true},
                                                       {"explodeRadius", 1.5},
                                                       {"explosion", "ParticlePrefab/TestBlast"},
                                                       {"layerMask", {"Wall"}}}),
                                  {0, 0.5f, 0});
    FlyUntilParked(lob);
    ASSERT_EQ(hero->hits.size(), 1u);
    EXPECT_EQ(hero->hits[0].damage, 40);
    // A pool for the blast template shows that the explosion effect was really spawned.
    const auto* pool = ObjectPool::FindPool(blast);
    ASSERT_NE(pool, nullptr);
}

TEST_F(EnemyBulletTest, ASeekerTurnsTowardTheHeroAtItsTurnSpeedThenParks) {
    hero->transform().SetPosition({20, 0, 0});  // straight to the right, far enough never to be reached
    auto& seeker = Fire<SeekingBullet>(Shot("SeekingBullet", {{"speed", 2}, {"duration", 1.5}}), {0, 0.5f, 0});
    // Sixty frames make one second, which leaves half a second of the seeker's 1.5 s life.
    Frames(60);
    // a second of 45 degrees a second from +z toward +x
    const engine::Vector3 heading = seeker.transform().forward();
    // The hero's bearing is about 90 degrees, so after a second at 45 degrees a second the seeker
    // is still turning and has not settled on its target.
    EXPECT_NEAR(engine::math::YawOf(heading.x, heading.z), 45, 1.5f);
    const float flew = FlyUntilParked(seeker);
    // The second already flown is added to the time measured from here.
    EXPECT_NEAR(1 + flew, 1.5f, 2.5f / 60);

    // near the hero it turns twice as fast
    hero->transform().SetPosition({0.1f, 0, 0.5f});
    // Speed 0 and an empty mask hold the seeker beside the hero without hitting it, so only the
    // effect of nearness on the turn rate shows.
    auto& close =
        Fire<SeekingBullet>(Shot("SeekingBullet", {{"speed", 0}, {"duration", 2}, {"layerMask", 0}}), {0, 0.2f, 0.5f});
    Frames();
    EXPECT_EQ(close.turnSpeed, SeekingBullet::nearTurnSpeed);
}

TEST_F(EnemyBulletTest, ASplitShotBurstsIntoFragmentsWhereItIsUnlessItHitFirst) {
    // Fragments that neither move nor hit anything stay where they appeared, so they can be
    // counted and located.
    const auto& fragment = Shot("StraightBullet", {{"speed", 0}, {"layerMask", 0}});
    // Rebuilds the key under which Shot registered the template, since the split shot finds its
    // fragment by path.
    const std::string fragmentPath = "BulletPrefab/" + fragment.name;
    // Off the line of fire, so only the wall can end the flight early.
    hero->transform().SetPosition({10, 0, 10});
    struct Case {
        const char* what;
        float wallZ;  // 0: none
        std::size_t fragments;
    };
    // Three angles with a count of 1 give three fragments. At speed 4 the shot meets the wall at
    // 2.2 after about half a second, before its 1 s delay is up, and must leave none.
    const Case cases[] = {{"open", 0, 3}, {"wall at 0.5 s", 2.2f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* wall = c.wallZ > 0 ? &Wall({0, 0.5f, c.wallZ}, {4, 1, 0.2f}) : nullptr;
        auto& split = Fire<SplitBullet>(Shot("SplitBullet", {{"speed", 4},
                                                             {"angleSplit", {0, 120, 240}},
                                                             {"count", 1},
                                                             {"timeDelayBeforeSplit", 1},
                                                             {"fragment", fragmentPath}}),
                                        {0, 0.5f, 0});
        // Stops one frame short of the 1 s split to note the position; the two frames after it
        // carry the shot past that moment.
        Frames(59);
        const engine::Vector3 before = split.transform().position();
        Frames(2);
        EXPECT_TRUE(Parked(split));
        const auto flying = Flying();
        ASSERT_EQ(flying.size(), c.fragments);
        for (const BulletBase* piece : flying) {
            EXPECT_LT(engine::math::Distance(piece->transform().position(), before), 0.5f);
            // The fragments are credited to the monster that fired the split shot.
            EXPECT_EQ(piece->sourceDamage.Get(), shooter);
        }
        // The motionless fragments would otherwise still be active and be counted in the next
        // case.
        ObjectPool::DespawnGroup("Bullets");
        if (wall) scene.DestroyImmediate(*wall);
    }
}

TEST_F(EnemyBulletTest, AMeteorFallsLandsOnceAndStrikesTheHeroOnce) {
    // Built by hand because a meteor needs a second child, the inactive Blast, which Shot does not
    // provide.
    const engine::GameObject& meteor = engine::Templates::Add(
        "BulletPrefab/TestMeteor",
        {{"name", "TestMeteor"},
         {"components", {{{"type", "MeteorBullet"}, {"speed", 12}, {"root", "Model"}, {"explosion", "Blast"}}}},
         {"children", {{{"name", "Model"}}, {{"name", "Blast"}, {"active", false}}}}});
    struct Case {
        const char* what;
        bool shooterDies;
    };
    for (const Case& c : {Case{"shooter alive", false}, Case{"shooter died while it fell", true}}) {
        SCOPED_TRACE(c.what);
        hero->hits.clear();
        // The dying case sets this flag, so each case starts by putting it back.
        shooter->dead = false;
        int landings = 0;
        // A fall of 12 at speed 12 takes one second, ending 0.3 beside the hero.
        engine::GameObject& object =
            ObjectPool::Spawn(meteor, {0.3f, 12, 6}, engine::math::Identity(), std::string("Bullets"));
        auto& rock = *object.GetComponent<MeteorBullet>();
        rock.Init(*shooter, 0, false, false);
        rock.callback = engine::Delegate<void()>([&landings] { ++landings; });
        // Set after Init, so the shooter was alive at launch and dies while the rock is in the
        // air.
        if (c.shooterDies) shooter->dead = true;
        // Frame 58 is just before the landing and frame 62 just after it.
        Frames(58);
        EXPECT_FALSE(rock.HasLanded());
        Frames(4);  // it reaches the ground after a second
        EXPECT_TRUE(rock.HasLanded());
        EXPECT_EQ(landings, 1);
        // With its shooter dead the rock parks on landing and strikes nobody. Otherwise the Blast
        // replaces the Model and the rock stays out for about half a second: still active 22
        // frames after the fall's 60, parked by 37.
        if (c.shooterDies) {
            EXPECT_TRUE(Parked(rock));
        } else {
            EXPECT_TRUE(object.transform().Find("Blast")->gameObject().activeSelf());
            EXPECT_FALSE(object.transform().Find("Model")->gameObject().activeSelf());
            Frames(20);
            EXPECT_FALSE(Parked(rock));
            Frames(15);
            EXPECT_TRUE(Parked(rock));
        }
        // Counted again after the blast has played, to show that the landing is not signalled
        // twice.
        EXPECT_EQ(landings, 1);
        EXPECT_EQ(hero->hits.size(), c.shooterDies ? 0u : 1u);
    }
}

TEST_F(EnemyBulletTest, FlameBurnsTheHeroPerContactForItsLifeAndAnObstaclePutsItOut) {
    // At particle speed 6 the flame covers 1.5 in a quarter of a second, well within the half
    // second run below.
    hero->transform().SetPosition({0, 0, 1.5f});
    const nlohmann::json flameSystem = nlohmann::json::parse(R"({ "type": "ParticleSystem",
        "main": { "startLifetime": 1, "startSpeed": 6, "startSize": 0.3, "playOnAwake": false, "loop": true },
        "emission": { "rateOverTime": 30 },
        "shape": { "shape": "Point" },
        "collision": { "enabled": true, "collidesWith": ["Player", "Wall"], "lifetimeLoss": 1 } })");
    // A life of 1 s, which both halves of the test measure against.
    const auto& breath = Shot("FireBreathBullet", {{"lifeTime", 1}}, nlohmann::json::array({flameSystem}));
    auto& flame = Fire<FireBreathBullet>(breath, {0, 0.6f, 0});
    Frames(30);
    EXPECT_FALSE(hero->hits.empty());
    EXPECT_EQ(flame.transform().position(), engine::Vector3(0, 0.6f, 0));  // it never moves
    const float flew = FlyUntilParked(flame);
    // The half second already run plus the rest of the flight should make up that life.
    EXPECT_NEAR(0.5f + flew, 1.0f, 2.0f / 60);

    // against a wall it goes out at the first contact
    hero->transform().SetPosition({10, 0, 10});
    // The flame reaches this wall in under a quarter of a second. Being parked at 0.5 s, half its
    // life, can then only come from the contact.
    Wall({0, 0.5f, 1.5f}, {4, 1, 0.2f});
    auto& blocked = Fire<FireBreathBullet>(breath, {0, 0.6f, 0});
    Frames(30);
    EXPECT_TRUE(Parked(blocked));
}

TEST_F(EnemyBulletTest, ADrainingShotHealsItsShooterByAQuarter) {
    // Lowered from 1000, so there is room for the healing to show.
    shooter->health = 500;
    auto& drain = Fire<HealingBullet>(Shot("HealingBullet", {{"speed", 8}}));
    FlyUntilParked(drain);
    ASSERT_EQ(hero->hits.size(), 1u);
    EXPECT_EQ(shooter->health, 510);  // 40 / 4
}

TEST_F(EnemyBulletTest, ABoomerangStopsAtAWallThenFliesBackAtTwiceItsSpeed) {
    // Moved aside so that nothing but the wall affects the flight.
    hero->transform().SetPosition({10, 0, 10});
    Wall({0, 0.5f, 3}, {4, 1, 0.2f});
    auto& boomerang = Fire<ReturnBullet>(Shot("ReturnBullet", {{"speed", 6}, {"layerMask", {"Wall"}}}));
    Frames(30);  // it met the wall after about 0.45 s
    EXPECT_EQ(boomerang.speed, 0);
    const engine::Vector3 stopped = boomerang.transform().position();
    // Ninety frames after launch the 1 s wait has just ended, so the shot is on its way back but
    // not yet home.
    Frames(60);  // a second against the wall, then it turns back
    EXPECT_TRUE(boomerang.IsReturning());
    EXPECT_EQ(boomerang.speed, 12);
    EXPECT_LT(boomerang.transform().position().z, stopped.z);
    // Less than 3 units back at speed 12 take about a quarter of a second.
    const float flew = FlyUntilParked(boomerang, 2);
    EXPECT_TRUE(Parked(boomerang));
    EXPECT_LT(flew, 0.5f);
    EXPECT_EQ(boomerang.speed, 6);  // the next flight starts at its own speed

    // with its shooter dead it goes back to its pool at once
    auto& orphan = Fire<ReturnBullet>(Shot("ReturnBullet", {{"speed", 6}, {"layerMask", {"Wall"}}}));
    // Ten frames at speed 6 cover one unit, so the shot is still short of the wall when its
    // shooter dies.
    Frames(10);
    EXPECT_FALSE(Parked(orphan));
    shooter->dead = true;
    Frames();
    EXPECT_TRUE(Parked(orphan));
}

TEST_F(EnemyBulletTest, EachVenomHitPoisonsForThreeTicksOfFifty) {
    const engine::GameObject& poison = engine::Templates::Add("ParticlePrefab/Poison_in_Enemy",
                                                              nlohmann::json::parse(R"({"name": "Poison_in_Enemy"})"));
    const auto& venom = Shot("VenomBullet", {{"speed", 12}});
    Fire<VenomBullet>(venom);
    // The second shot follows a quarter of a second later, so its poison overlaps the first one's.
    Frames(15);
    Fire<VenomBullet>(venom);
    Frames(50);  // the first poison shows half a second after its hit
    const auto* shown = ObjectPool::FindPool(poison);
    ASSERT_NE(shown, nullptr);
    // Five more seconds let both poisons run out before the hits are counted.
    Frames(300);
    int direct = 0;
    int ticks = 0;
    for (const combat_test::Hit& hit : hero->hits) {
        if (hit.type == HitType::Poison) {
            // Poison deals its own 50 per tick, separate from the shooter's bullet damage of 40.
            EXPECT_EQ(hit.damage, 50);
            ++ticks;
        } else {
            ++direct;
        }
    }
    EXPECT_EQ(direct, 2);
    // Two hits with three ticks each: the second poison neither replaces nor shortens the first.
    EXPECT_EQ(ticks, 6);
    // the marks went away with their poison
    for (engine::Transform* child : hero->transform().children())
        EXPECT_FALSE(child->gameObject().name == "Poison_in_Enemy" && child->gameObject().activeSelf());
}

}  // namespace
