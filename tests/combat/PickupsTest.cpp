// Drops that fly to the hero, hearts that heal on arrival, spike traps, and the pooled effects that park
// themselves.

#include "HeroTestSupport.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "combat/DirectionWarning.h"
#include "combat/ParticleController.h"
#include "combat/SpikeTrap.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

namespace {

using combat_test::HeroTest;

class PickupsTest : public HeroTest {
protected:
    PickupsTest() {
        nlohmann::json heart = {
            {"name", "TestHeart"},
            {"components", nlohmann::json::array(
                               {{{"type", "CollectibleMoveToPlayer"}, {"isHP", true}, {"curve", {{0, 1}, {1, 1}}}}})}};
        heartTemplate = &engine::Templates::Add("ItemDrop/TestHeart", heart);
    }

    CollectibleMoveToPlayer& Heart(engine::Vector3 at) {
        engine::GameObject& drop = ObjectPool::Spawn(*heartTemplate, at, engine::math::Identity(), "Drops");
        return *drop.GetComponent<CollectibleMoveToPlayer>();
    }

    const engine::GameObject* heartTemplate = nullptr;
};

TEST_F(PickupsTest, AHeartFliesInAfterItsDelayHealsOnceAndGoesBackToItsPool) {
    auto& hero = Hero({0, 0, 0}, 1000);
    hero.health = 400;
    CollectibleMoveToPlayer& heart = Heart({3, 0, 4});
    heart.Init(0.5f, hero.transform());
    Seconds(0.45f);
    EXPECT_EQ(heart.transform().position(), engine::Vector3(3, 0, 4)) << "waits out its delay";
    Seconds(0.2f);
    EXPECT_TRUE(heart.gameObject().activeSelf());
    EXPECT_LT(glm::length(heart.transform().position()), 5.0f);
    Seconds(0.3f);
    EXPECT_FALSE(heart.gameObject().activeSelf()) << "parked on arrival";
    EXPECT_FLOAT_EQ(hero.health, 650);
    Seconds(1);
    EXPECT_FLOAT_EQ(hero.health, 650) << "heals once";
}

TEST_F(PickupsTest, TheFlightTakesTheSameGameTimeAtAnyFrameRate) {
    auto& hero = Hero();
    for (const float frame : {1.0f / 30, 1.0f / 120}) {
        CollectibleMoveToPlayer& heart = Heart({2, 0, 0});
        heart.Init(0, hero.transform());
        Frames(1, frame);
        int frames = 0;
        while (heart.gameObject().activeSelf() && frames < 200) {
            Frames(1, frame);
            ++frames;
        }
        EXPECT_NEAR(frames * frame, CollectibleMoveToPlayer::flightSeconds, 2 * frame) << frame;
    }
}

TEST_F(PickupsTest, AHeartForADeadHeroOrAGoneTargetHealsNothing) {
    auto& hero = Hero();
    hero.TakeDamage(5000, HitSource::Body, HitType::Normal, nullptr, false);
    CollectibleMoveToPlayer& late = Heart({1, 0, 0});
    late.Init(0, hero.transform());
    Seconds(0.5f);
    EXPECT_FALSE(late.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(hero.health, 0);

    engine::GameObject& target = scene.CreateGameObject("Target");
    CollectibleMoveToPlayer& orphan = Heart({1, 0, 0});
    orphan.Init(0, target.transform());
    Frames(3);
    scene.Destroy(target);
    Frames(2);
    EXPECT_FALSE(orphan.gameObject().activeSelf()) << "back in its pool";
}

TEST_F(PickupsTest, ASpikeTrapBitesAtMostOnceASecondAndTwoTrapsCostHealthOnce) {
    auto& hero = Hero({0, 0, 0}, 1000);
    for (const float x : {-0.2f, 0.2f}) {
        engine::GameObject& trap = scene.CreateGameObject("Spikes");
        trap.transform().SetPosition({x, 0, 0});
        auto& area = trap.AddComponent<engine::SphereCollider>();
        area.SetRadius(0.6f);
        area.SetIsTrigger(true);
        trap.AddComponent<SpikeTrap>();
    }
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(hero.health, 940) << "both bit; the hero's own cooldown let one through";
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(hero.health, 940);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero.health, 880);

    // only an entity tagged "Player" is bitten
    hero.gameObject().SetTag("Untagged");
    Seconds(2);
    EXPECT_FLOAT_EQ(hero.health, 880);
}

TEST_F(PickupsTest, AnEffectParksItselfAfterItsWait) {
    nlohmann::json spark = {
        {"name", "TestSpark"},
        {"components", nlohmann::json::array({{{"type", "ParticleController"}, {"waitTimeBeforeDespawn", 0.3}}})}};
    const engine::GameObject& prototype = engine::Templates::Add("ParticlePrefab/TestSpark", spark);
    engine::GameObject& shown = ObjectPool::Spawn(prototype, {0, 0, 0}, engine::math::Identity(), "Particles");
    Seconds(0.25f);
    EXPECT_TRUE(shown.activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(shown.activeSelf());
    // spawned again, it waits again
    engine::GameObject& again = ObjectPool::Spawn(prototype, {0, 0, 0}, engine::math::Identity(), "Particles");
    EXPECT_EQ(&again, &shown);
    Seconds(0.2f);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(PickupsTest, AWarningLineShowsForItsDelayOfRealTimeAlsoDuringThePause) {
    engine::GameObject& holder = scene.CreateGameObject("Warning");
    auto& line = holder.AddComponent<engine::LineRenderer>();
    line.SetEnabled(false);
    DirectionWarning warning(line, {0, 0.1f, 0}, {0, 0.1f, 5}, 0.2f);
    warning.DrawLine(300);
    EXPECT_TRUE(line.enabled());
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), engine::Vector3(0, 0.1f, 5));
    EXPECT_FLOAT_EQ(line.startWidth, 0.2f);
    engine::Time::SetTimeScale(0);  // the pause holds game time, not this delay
    Seconds(0.25f);
    EXPECT_TRUE(line.enabled());
    Seconds(0.1f);
    EXPECT_FALSE(line.enabled());
    EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
