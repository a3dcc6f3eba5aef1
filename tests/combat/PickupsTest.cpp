// Drops that fly to the hero, hearts that heal on arrival, spike traps, the pooled effects that park
// themselves, spinning coins and rustling grass.

#include "HeroTestSupport.h"
#include "combat/CoinBehaviour.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "combat/DirectionWarning.h"
#include "combat/GrassController.h"
#include "combat/ParticleController.h"
#include "combat/SpikeTrap.h"
#include "core/GameResource.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

using combat_test::HeroTest;

// Shared set-up for the drop tests: a heart template registered once per test, and Heart to take
// copies of it from the pool. The other pickups (coin, traps, spark, warning line) are built
// inside their own tests.
class PickupsTest : public HeroTest {
protected:
    PickupsTest() {
        // nlohmann turns a braced list of pairs into an object only when each pair starts with a
        // string, so the curve {{0, 1}, {1, 1}} stays an array of two keys. Both keys hold 1,
        // which keeps the flight free of a shaped curve.
        nlohmann::json heart = {
            {"name", "TestHeart"},
            {"components", nlohmann::json::array(
                               {{{"type", "CollectibleMoveToPlayer"}, {"isHP", true}, {"curve", {{0, 1}, {1, 1}}}}})}};
        heartTemplate = &engine::Templates::Add("ItemDrop/TestHeart", heart);
    }

    // Only places the drop; the flight starts when the caller runs Init with a delay and a target.
    // The reference can still be read after arrival, because a parked drop is deactivated and not
    // destroyed.
    CollectibleMoveToPlayer& Heart(engine::Vector3 at) {
        engine::GameObject& drop = ObjectPool::Spawn(*heartTemplate, at, engine::math::Identity(), "Drops");
        return *drop.GetComponent<CollectibleMoveToPlayer>();
    }

    const engine::GameObject* heartTemplate = nullptr;
};

// The delay is 0.5 s, and the checks fall at 0.45 s (still waiting), 0.65 s (in flight) and 0.95 s
// (landed).
TEST_F(PickupsTest, AHeartFliesInAfterItsDelayHealsOnceAndGoesBackToItsPool) {
    auto& hero = Hero({0, 0, 0}, 1000);
    // Starting at 400 of 1000 leaves room for the whole gain of 250, so neither the first heal nor
    // a mistaken second one (900) would be hidden by a full health bar.
    hero.health = 400;
    CollectibleMoveToPlayer& heart = Heart({3, 0, 4});
    heart.Init(0.5f, hero.transform());
    Seconds(0.45f);
    EXPECT_EQ(heart.transform().position(), engine::Vector3(3, 0, 4)) << "waits out its delay";
    Seconds(0.2f);
    EXPECT_TRUE(heart.gameObject().activeSelf());
    // 5 is the starting distance, from sqrt(3*3 + 4*4), so any smaller value proves that the heart
    // has left its place.
    EXPECT_LT(glm::length(heart.transform().position()), 5.0f);
    Seconds(0.3f);
    EXPECT_FALSE(heart.gameObject().activeSelf()) << "parked on arrival";
    EXPECT_FLOAT_EQ(hero.health, 650);
    // A further second with the heart parked would show a flight or heal that went on running
    // after arrival.
    Seconds(1);
    EXPECT_FLOAT_EQ(hero.health, 650) << "heals once";
}

// A coin turns its flight off when it arrives; its pooled copy, handed out again for the next room's drop, flies
// again when the run starts its flight.
TEST_F(PickupsTest, ACoinFliesAgainInItsNextPooledLife) {
    auto& hero = Hero({0, 0, 0}, 1000);
    const engine::GameObject& coinTemplate = engine::Templates::Add(
        "ItemDrop/TestCoin",
        {{"name", "TestCoin"},
         {"components", nlohmann::json::array({{{"type", "CollectibleMoveToPlayer"}, {"curve", {{0, 1}, {1, 1}}}}})}});
    // The second pass is the real test: the first life has ended its flight by then, and only a
    // new Init can set the pooled copy moving again.
    for (int life = 0; life < 2; ++life) {
        engine::GameObject& coin = ObjectPool::Spawn(coinTemplate, {2, 0, 3}, engine::math::Identity(), "Drops");
        coin.GetComponent<CollectibleMoveToPlayer>()->Init(0, hero.transform());
        Seconds(0.2f);
        // The coin starts sqrt(4 + 9), about 3.61, from the hero, so a distance below 3.5 means
        // real movement and not rounding.
        EXPECT_LT(glm::length(coin.transform().position()), 3.5f) << "life " << life << ": on its way";
        Seconds(0.3f);
        EXPECT_FALSE(coin.activeSelf()) << "life " << life << ": parked on arrival";
    }
}

// Counts frames until the heart is parked and turns them back into seconds, which must agree with
// flightSeconds at a coarse and at a fine step.
TEST_F(PickupsTest, TheFlightTakesTheSameGameTimeAtAnyFrameRate) {
    auto& hero = Hero();
    for (const float frame : {1.0f / 30, 1.0f / 120}) {
        CollectibleMoveToPlayer& heart = Heart({2, 0, 0});
        heart.Init(0, hero.transform());
        // This first frame after Init is left out of the count; the tolerance below has room for
        // it.
        Frames(1, frame);
        int frames = 0;
        // The cap of 200 frames ends the loop if the heart never lands: about 6.7 s at 30 frames a
        // second and 1.7 s at 120. The time check then fails instead of the test hanging.
        while (heart.gameObject().activeSelf() && frames < 200) {
            Frames(1, frame);
            ++frames;
        }
        // Arrival is only seen at a frame's end, so the tolerance scales with the step: about
        // 0.067 s at 30 frames a second, 0.017 s at 120.
        EXPECT_NEAR(frames * frame, CollectibleMoveToPlayer::flightSeconds, 2 * frame) << frame;
    }
}

TEST_F(PickupsTest, AHeartForADeadHeroOrAGoneTargetHealsNothing) {
    auto& hero = Hero();
    // The hero has to be dead before the heart sets off, so that the heart arrives at a target
    // that exists but can't be healed.
    hero.TakeDamage(5000, HitSource::Body, HitType::Normal, nullptr, false);
    CollectibleMoveToPlayer& late = Heart({1, 0, 0});
    late.Init(0, hero.transform());
    Seconds(0.5f);
    EXPECT_FALSE(late.gameObject().activeSelf());
    // Health staying at 0 shows that a late heart doesn't revive the hero, though it is parked as
    // after a normal arrival.
    EXPECT_FLOAT_EQ(hero.health, 0);

    // A plain object serves as target here, so that it can be destroyed in mid-flight without
    // removing the hero.
    engine::GameObject& target = scene.CreateGameObject("Target");
    CollectibleMoveToPlayer& orphan = Heart({1, 0, 0});
    orphan.Init(0, target.transform());
    // A few frames put the heart under way before its target goes; the two frames after the
    // destruction give it time to notice and park.
    Frames(3);
    scene.Destroy(target);
    Frames(2);
    EXPECT_FALSE(orphan.gameObject().activeSelf()) << "back in its pool";
}

TEST_F(PickupsTest, ASpikeTrapBitesAtMostOnceASecondAndTwoTrapsCostHealthOnce) {
    auto& hero = Hero({0, 0, 0}, 1000);
    // With centres 0.2 to either side and a radius of 0.6, both trigger spheres cover the hero at
    // the origin, so both traps reach the hero in the same moment.
    for (const float x : {-0.2f, 0.2f}) {
        engine::GameObject& trap = scene.CreateGameObject("Spikes");
        trap.transform().SetPosition({x, 0, 0});
        auto& area = trap.AddComponent<engine::SphereCollider>();
        area.SetRadius(0.6f);
        area.SetIsTrigger(true);
        trap.AddComponent<SpikeTrap>();
    }
    Seconds(0.1f);
    // One bite costs 60: 1000 - 60 = 940. Two counted bites would have left 880.
    EXPECT_FLOAT_EQ(hero.health, 940) << "both bit; the hero's own cooldown let one through";
    // At 0.8 s in total the traps' one-second interval is still running; at 1.3 s it has passed,
    // and the next pair of bites again costs 60 once.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(hero.health, 940);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero.health, 880);

    // only an entity tagged "Player" is bitten
    hero.gameObject().SetTag("Untagged");
    // Two seconds is longer than the bite interval, so a trap that ignored the tag would have
    // bitten by now.
    Seconds(2);
    EXPECT_FLOAT_EQ(hero.health, 880);
}

TEST_F(PickupsTest, AnEffectParksItselfAfterItsWait) {
    nlohmann::json spark = {
        {"name", "TestSpark"},
        {"components", nlohmann::json::array({{{"type", "ParticleController"}, {"waitTimeBeforeDespawn", 0.3}}})}};
    const engine::GameObject& prototype = engine::Templates::Add("ParticlePrefab/TestSpark", spark);
    engine::GameObject& shown = ObjectPool::Spawn(prototype, {0, 0, 0}, engine::math::Identity(), "Particles");
    // The checks stand on either side of the 0.3 s wait: active at 0.25 s, parked at 0.35 s.
    Seconds(0.25f);
    EXPECT_TRUE(shown.activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(shown.activeSelf());
    // spawned again, it waits again
    engine::GameObject& again = ObjectPool::Spawn(prototype, {0, 0, 0}, engine::math::Identity(), "Particles");
    // Getting the same object back matters: only a reused copy can show that the wait is restarted
    // on each spawn and doesn't run just once per object.
    EXPECT_EQ(&again, &shown);
    Seconds(0.2f);
    EXPECT_TRUE(again.activeSelf());
}

TEST_F(PickupsTest, AWarningLineShowsForItsDelayOfRealTimeAlsoDuringThePause) {
    engine::GameObject& holder = scene.CreateGameObject("Warning");
    auto& line = holder.AddComponent<engine::LineRenderer>();
    // Switched off first, so that the enabled check after DrawLine can only pass through DrawLine
    // itself.
    line.SetEnabled(false);
    DirectionWarning warning(line, {0, 0.1f, 0}, {0, 0.1f, 5}, 0.2f);
    // The delay is given in milliseconds: the line is still on after 0.25 s and off after 0.35 s.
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
    // The end of the delay also removes the points, so enabling the renderer later doesn't bring
    // the old warning back.
    EXPECT_EQ(line.positionCount(), 0);
}

// A coin's model spins about the coin's own up axis, however the coin is turned, at 150 degrees a second of game
// time; the pause holds it, and a coin without a model does nothing.
TEST(CoinBehaviourTest, TheModelSpinsAboutTheCoinsUpAtItsRateOfGameTime) {
    // This test has no fixture, and engine time is static state, so a time scale or clock left by
    // an earlier test has to be reset here.
    engine::Time::Reset();
    engine::Scene scene;
    engine::GameObject& coin = scene.CreateGameObject("Coin");
    coin.transform().SetEulerAngles({30, 0, 40});  // tipped over: its up is no longer the world's
    engine::GameObject& model = scene.CreateGameObject("Model", &coin.transform());
    coin.AddComponent<CoinBehaviour>();
    // The bare coin has no assertion of its own; it runs through the same frames, so a coin that
    // needed its model would break the test.
    engine::GameObject& bare = scene.CreateGameObject("BareCoin");
    bare.AddComponent<CoinBehaviour>();

    // A step of zero lets the components start without turning anything, so the directions read
    // next are the true starting pose.
    scene.Frame(0);  // starts: finds its model
    const engine::Vector3 up = coin.transform().up();
    const engine::Vector3 start = model.transform().forward();
    // 30 frames of 1/60 s make half a second, which at 150 degrees a second is a turn of 75
    // degrees.
    for (int i = 0; i < 30; ++i) scene.Frame(1.0f / 60);
    const engine::Vector3 turned = model.transform().forward();
    EXPECT_NEAR(glm::dot(model.transform().up(), up), 1.0f, 1e-4f) << "the spin keeps the model's up on the axis";
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that. acos has no sign, so the direction of the turn is checked separately
    // with the cross product.
    const float degrees = glm::degrees(std::acos(std::clamp(glm::dot(start, turned), -1.0f, 1.0f)));
    EXPECT_NEAR(degrees, CoinBehaviour::degreesPerSecond * 0.5f, 0.5f);
    EXPECT_GT(glm::dot(glm::cross(start, turned), up), 0.0f) << "turns the positive way about up";
    EXPECT_EQ(coin.transform().up(), up) << "the coin itself stays put";

    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) scene.Frame(1.0f / 60);
    EXPECT_NEAR(glm::dot(model.transform().forward(), turned), 1.0f, 1e-5f) << "the pause holds the spin";
    // The time scale outlives this test, so it is set back for whatever runs next in the process.
    engine::Time::SetTimeScale(1);
}

// The grass with the shipped rustle as the one asset of its list ("ParticlePrefab", in a throw-away data folder):
// anything that walks into it rustles the particle at the grass, at its height, for a second of game time.
class GrassTest : public combat_test::CombatTest {
protected:
    // The order counts: the asset is copied first, then the data folder is switched and the cached
    // templates dropped, and only then does GameResource::Init build its lists from the new
    // folder. The process id in the path keeps test processes running side by side out of each
    // other's files.
    GrassTest()
        : previous(engine::Resources::DataDir()),
          data(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "combat-grass" / std::to_string(::getpid())) {
        const std::filesystem::path list = data / "Templates" / "ParticlePrefab";
        std::filesystem::create_directories(list);
        std::filesystem::copy_file(
            std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "Templates" / "ParticlePrefab" / "GrassRustle.json",
            list / "GrassRustle.json", std::filesystem::copy_options::overwrite_existing);
        engine::Resources::SetDataDir(data);
        engine::Templates::Clear();
        GameResource::Init();
    }
    // Undoes the set-up from the users down to the data: pooled copies go before the lists and
    // templates, and the old data folder is restored before the temporary one is deleted.
    ~GrassTest() override {
        ObjectPool::DestroyAll();
        GameResource::Clear();
        engine::Templates::Clear();
        engine::Resources::SetDataDir(previous);
        // With an error_code, remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }

    // A one-unit trigger box around the given point. The particle name is set after the component
    // is added and may be one that no asset has.
    GrassController& Grass(engine::Vector3 at, const std::string& particle) {
        engine::GameObject& patch = scene.CreateGameObject("Grass");
        patch.transform().SetPosition(at);
        auto& area = patch.AddComponent<engine::BoxCollider>();
        area.SetSize({1, 1, 1});
        area.SetIsTrigger(true);
        auto& grass = patch.AddComponent<GrassController>();
        grass.grassParticleName = particle;
        return grass;
    }
    combat_test::TestEntity& Walker(engine::Vector3 at) {
        combat_test::TestEntity& walker = Entity("Walker", at, 100, "Player");
        auto& body = walker.gameObject().AddComponent<engine::CapsuleCollider>();
        body.SetRadius(0.3f);
        body.SetCenter({0, 0.5f, 0});
        // Kinematic, so the tests move the walker by setting its position and no gravity or push
        // shifts it between the checks.
        walker.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
        return walker;
    }
    // Parked copies are filtered out by activeSelf, so the size is the number of rustles showing
    // now. Before the first spawn there is no group, and the result is empty.
    [[nodiscard]] static std::vector<engine::GameObject*> Rustles() {
        std::vector<engine::GameObject*> shown;
        if (engine::Transform* group = ObjectPool::FindGroup("Particles")) {
            for (engine::Transform* child : group->children()) {
                if (child->gameObject().activeSelf() && child->gameObject().name == "GrassRustle")
                    shown.push_back(&child->gameObject());
            }
        }
        return shown;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number, such as 5.9999, doesn't lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Read in the initialiser list, before the constructor body switches the data folder; taken
    // any later, it would hold the temporary path.
    std::filesystem::path previous;
    std::filesystem::path data;
};

TEST_F(GrassTest, EnteringRustlesTheParticleAtTheGrassForASecond) {
    Grass({2, 0, 3}, "GrassRustle");
    combat_test::TestEntity& walker = Walker({2, 0, 0});
    Seconds(0.1f);
    EXPECT_TRUE(Rustles().empty()) << "nothing before anything enters";

    walker.transform().SetPosition({2, 0, 3});
    // Two frames let physics report the overlap and the grass answer it. They count towards the
    // rustle's second, so the checks below fall at roughly 0.53 s and 1.03 s.
    Frames(2);
    ASSERT_EQ(Rustles().size(), 1u);
    EXPECT_EQ(Rustles()[0]->transform().position(), engine::Vector3(2, GrassController::particleHeight, 3));
    Seconds(0.5f);
    EXPECT_EQ(Rustles().size(), 1u) << "standing in the grass rustles once";
    Seconds(0.5f);
    EXPECT_TRUE(Rustles().empty()) << "parked a second later";

    // out and in again: a new rustle
    walker.transform().SetPosition({2, 0, 0});
    Frames(2);
    walker.transform().SetPosition({2, 0, 3});
    Frames(2);
    EXPECT_EQ(Rustles().size(), 1u);
}

TEST_F(GrassTest, GrassWithoutAKnownParticleStaysQuiet) {
    Grass({0, 0, 0}, "NoSuchRustle");
    // The walker starts inside the grass, so the trigger does fire and the silence comes from the
    // unknown name, not from a missing contact.
    Walker({0, 0, 0});
    Seconds(0.2f);
    EXPECT_TRUE(Rustles().empty());
    EXPECT_EQ(ObjectPool::FindGroup("Particles"), nullptr) << "nothing spawned at all";
}

}  // namespace
