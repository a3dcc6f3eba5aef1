/*
 * Checks how combat targets are registered, searched and aimed at through the static Target calls,
 * and what TargetManager holds behind them. Registered builds an entity with an aim scaler and
 * subscribes it; the searches choose among the subscribed ones, and Aim hangs the one shared
 * marker on the choice. The marker is either active under its target or inactive under the
 * manager, and MarkerOn and MarkerParked test for exactly these two states. It is made from a
 * template, so the fixture registers that template before anything subscribes.
 */
#include "combat/TargetManager.h"

#include "CombatTestSupport.h"
#include "combat/AimRotate.h"
#include "combat/Target.h"
#include "engine/core/Debug.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

// Starts each test with the marker template as the one registered template. Templates are static,
// so they are cleared on both sides of a test.
class TargetTest : public CombatTest {
protected:
    TargetTest() {
        engine::Templates::Clear();
        engine::Templates::Add(TargetManager::aimTemplate, nlohmann::json::parse(R"({
            "name": "AimMarker", "components": [], "children": [{"name": "Ring"}] })"));
    }
    ~TargetTest() override { engine::Templates::Clear(); }

    // A registered target with an aim scaler of the given size.
    TestEntity& Registered(const char* name, engine::Vector3 at, float aimSize = 1.0f) {
        // The scaler is a child of the entity whose scale gives the marker its size. It is set
        // before subscribing, because a target without one is treated by Aim as no target.
        TestEntity& entity = Entity(name, at);
        engine::GameObject& scaler = scene.CreateGameObject("AimScaler", &entity.transform());
        scaler.transform().SetLocalScale(engine::Vector3(aimSize));
        entity.aimScaler = &scaler.transform();
        Target::Subscribe(entity);
        return entity;
    }

    // Gives null before a marker is made, and again after it has been destroyed together with its
    // target, so the helpers below test it first.
    [[nodiscard]] engine::Transform* Marker() const { return TargetManager::Instance().aim.Get(); }
    [[nodiscard]] bool MarkerOn(const TestEntity& entity) const {
        const engine::Transform* marker = Marker();
        return marker && marker->gameObject().activeSelf() && marker->parent() == &entity.transform();
    }
    [[nodiscard]] bool MarkerParked() const {
        const engine::Transform* marker = Marker();
        return marker && !marker->gameObject().activeSelf() &&
               marker->parent() == &TargetManager::Instance().transform();
    }
};

TEST_F(TargetTest, NearestIsTheClosestAndTiesKeepTheFirstRegistered) {
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), nullptr);
    EXPECT_FALSE(Target::Exist());

    TestEntity& far = Registered("Far", {0, 0, 50});
    EXPECT_TRUE(Target::Exist());
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &far);  // the only one, however far

    TestEntity& left = Registered("Left", {-3, 0, 0});
    TestEntity& right = Registered("Right", {3, 0, 0});
    // Left and Right are both 3 away, and Left was registered first. Half a unit to the right the
    // distances become 3.5 and 2.5, and Right wins.
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &left);
    EXPECT_EQ(Target::FindNearest({0.5f, 0, 0}), &right);
    EXPECT_EQ(Target::FindNearest({0, 0, 49}), &far);
}

TEST_F(TargetTest, FindInViewSkipsTargetsOutOfSightButNotTheOnlyOne) {
    TestEntity& hidden = Registered("Hidden", {0, 0, 2});
    std::vector<engine::Transform*> visible;
    // a single registered target is the answer even when it is not in sight
    EXPECT_EQ(Target::FindTargetInView(visible, {0, 0, 0}), &hidden);

    TestEntity& seen = Registered("Seen", {0, 0, 8});
    // With two targets registered the shortcut for a single one no longer applies, and an empty
    // list of visible transforms gives no answer.
    EXPECT_EQ(Target::FindTargetInView(visible, {0, 0, 0}), nullptr);
    visible.push_back(&seen.transform());
    EXPECT_EQ(Target::FindTargetInView(visible, {0, 0, 0}), &seen);
    visible.push_back(&hidden.transform());
    // Once both are in sight, distance decides again: 2 against 8.
    EXPECT_EQ(Target::FindTargetInView(visible, {0, 0, 0}), &hidden);
}

TEST_F(TargetTest, SubscribingTwiceRegistersOnceAndGoneTargetsDropOut) {
    TestEntity& a = Registered("A", {1, 0, 0});
    Target::Subscribe(a);
    EXPECT_EQ(TargetManager::Instance().Count(), 1u);

    TestEntity& b = Registered("B", {5, 0, 0});
    // Destroyed at once, without Unsubscribe and with no frame in between, so the count itself has
    // to leave out targets that are gone.
    scene.DestroyImmediate(a.gameObject());
    EXPECT_EQ(TargetManager::Instance().Count(), 1u);
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &b);
}

TEST_F(TargetTest, APooledTargetParkedByItsPoolAnswersNoMore) {
    // The target has to come from a template here, because only a pooled copy can be parked and
    // handed out again as the same object.
    const engine::GameObject& prototype = engine::Templates::Add(
        "MonsterPrefab/TestTarget",
        nlohmann::json::parse(R"({"name": "TestTarget", "components": [{"type": "TestEntity"}]})"));
    engine::GameObject& copy = ObjectPool::Spawn(prototype, {1, 0, 0}, engine::math::Identity(), "Enemies");
    TestEntity& first = *copy.GetComponent<TestEntity>();
    Target::Subscribe(first);
    TestEntity& near = Registered("Near", {2, 0, 0});
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &first);

    ObjectPool::Despawn(copy);
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &near);
    // the same copy's next life is a new monster: it is a target once it registers again
    ASSERT_EQ(&ObjectPool::Spawn(prototype, {1, 0, 0}, engine::math::Identity(), "Enemies"), &copy);
    // The respawned copy is active and nearer, 1 against 2, yet it isn't found: being parked ended
    // its registration, and a new life doesn't renew it.
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &near);
    Target::Subscribe(first);
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &first);
}

TEST_F(TargetTest, AimPutsTheMarkerOnTheTargetSizedByItsScaler) {
    TestEntity& big = Registered("Big", {2, 0, 0}, 2.5f);
    ASSERT_NE(Marker(), nullptr);
    // Registering the first target is enough to make the marker; it waits under the manager until
    // something is aimed at.
    EXPECT_TRUE(MarkerParked());

    Target::Aim(&big);
    EXPECT_TRUE(MarkerOn(big));
    EXPECT_EQ(Marker()->localScale(), engine::Vector3(2.5f));
    EXPECT_EQ(Marker()->localPosition(), engine::Vector3(0.0f));

    // a hidden (burrowed) target leaves the marker where it is
    TestEntity& burrowed = Registered("Burrowed", {4, 0, 0});
    // Only visible is changed; the target stays registered and has its scaler, so the flag alone
    // makes Aim ignore it.
    burrowed.visible = false;
    Target::Aim(&burrowed);
    EXPECT_TRUE(MarkerOn(big));

    Target::Aim(nullptr);
    EXPECT_TRUE(MarkerParked());
}

TEST_F(TargetTest, ATargetWithoutAnAimScalerCountsAsNoTarget) {
    // Entity adds no scaler, unlike Registered, so this target is subscribed but can't carry the
    // marker.
    TestEntity& plain = Entity("Plain", {1, 0, 0});
    Target::Subscribe(plain);
    Target::Aim(&plain);
    EXPECT_TRUE(MarkerParked());
}

TEST_F(TargetTest, UnsubscribingAnyRegisteredTargetParksTheMarker) {
    TestEntity& aimed = Registered("Aimed", {1, 0, 0});
    TestEntity& other = Registered("Other", {6, 0, 0});
    TestEntity& stranger = Entity("Stranger", {9, 0, 0});
    Target::Aim(&aimed);

    // an unregistered target changes nothing
    Target::Unsubscribe(stranger);
    EXPECT_TRUE(MarkerOn(aimed));

    // The marker sits on another target, yet it is parked all the same. Code that unsubscribes has
    // to aim again afterwards, as the end of this test does.
    Target::Unsubscribe(other);
    EXPECT_TRUE(MarkerParked());
    EXPECT_EQ(TargetManager::Instance().Count(), 1u);

    // the next search puts it back
    Target::Aim(Target::FindNearest({0, 0, 0}));
    EXPECT_TRUE(MarkerOn(aimed));
}

TEST_F(TargetTest, AMarkerDestroyedWithItsTargetIsMadeAgain) {
    TestEntity& doomed = Registered("Doomed", {1, 0, 0});
    Target::Aim(&doomed);
    // The marker is a child of its target while aiming, so it is destroyed along with it; the next
    // aim needs a new one.
    scene.DestroyImmediate(doomed.gameObject());
    EXPECT_EQ(Marker(), nullptr);

    TestEntity& next = Registered("Next", {2, 0, 0});
    Target::Aim(&next);
    EXPECT_TRUE(MarkerOn(next));
}

TEST_F(TargetTest, WithoutAMarkerTemplateAimingDoesNothing) {
    engine::Templates::Clear();
    const std::filesystem::path data = engine::Resources::DataDir();
    // Clearing the templates isn't enough, since a missing one could still be loaded from the data
    // folder; the folder is therefore switched to one without the asset.
    engine::Resources::SetDataDir(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "no-data");
    const engine::Debug::ScopedSilence quiet;  // the missing template is reported
    TestEntity& lone = Registered("Lone", {1, 0, 0});
    Target::Aim(&lone);
    EXPECT_EQ(Marker(), nullptr);
    EXPECT_EQ(Target::FindNearest({0, 0, 0}), &lone);
    // The data folder is static state, so it is put back by hand for the tests that follow.
    engine::Resources::SetDataDir(data);
}

// The marker spins about its own up at 200 degrees a second of game time, whatever it sits on; the pause holds it.
TEST_F(TargetTest, TheAimMarkerSpinsAboutItsOwnUpAtItsRate) {
    TestEntity& tilted = Entity("Tilted", {0, 0, 0});
    // The tilt makes the marker's own up differ from the world's, so a spin about the wrong axis
    // would show.
    tilted.transform().SetEulerAngles({0, 0, 30});
    engine::GameObject& marker = scene.CreateGameObject("Marker", &tilted.transform());
    marker.transform().SetLocalEulerAngles({0, 20, 0});
    marker.AddComponent<AimRotate>();
    const engine::Quaternion start = marker.transform().localRotation();

    Frames(30);
    // Multiplying on the right turns about the marker's own axis, on top of its starting 20
    // degrees. 30 frames are half a second, so at 200 degrees a second the turn is 100.
    const engine::Quaternion expected = start * engine::math::AngleAxis(AimRotate::degreesPerSecond * 0.5f, {0, 1, 0});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(marker.transform().localRotation(), expected)), 1.0f, 1e-5f);

    engine::Time::SetTimeScale(0);
    const engine::Quaternion held = marker.transform().localRotation();
    Frames(10);
    EXPECT_NEAR(std::abs(glm::dot(marker.transform().localRotation(), held)), 1.0f, 1e-6f);
}

}  // namespace
