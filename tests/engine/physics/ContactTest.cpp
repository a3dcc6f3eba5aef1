#include "PhysicsTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine::test {
namespace {

std::vector<std::string> journal;

// Writes every contact event of its object as "<object> <event> <other object>".
class ContactLog : public Behaviour {
public:
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        Log("enter", other.gameObject().name);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Log("stay", other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { Log("exit", other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        Log("hit", c.gameObject().name);
        lastNormal = c.normal;
        lastBody = c.rigidbody;
    }
    void OnCollisionExit(const Collision& c) override { Log("left", c.gameObject().name); }
    Vector3 lastNormal{0.0f};
    Rigidbody* lastBody = nullptr;

private:
    void Log(const char* what, const std::string& other) {
        journal.push_back(gameObject().name + " " + what + " " + other);
    }
};

class ContactTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        journal.clear();
    }
    // A trigger zone of radius 1 at the origin and a walker (capsule of radius 0.25 on a body) beside it.
    void MakeZoneAndWalker(const Vector3& walkerAt) {
        zone = &Sphere("Zone", {0, 0, 0}, 1.0f, "Trigger", true).gameObject();
        zone->AddComponent<ContactLog>();
        walker = &Capsule("Walker", walkerAt, 0.25f, 1.0f, "Player").gameObject();
        walker->AddComponent<Rigidbody>();
        walker->AddComponent<ContactLog>();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }
    GameObject* zone = nullptr;
    GameObject* walker = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(ContactTest, WalkingThroughATriggerEntersStaysAndExitsOnce) {
    MakeZoneAndWalker({-2.0f, 0, 0});
    bool wasInside = false;
    for (int step = 0; step < 14; ++step) {
        const float x = -2.0f + 0.3f * static_cast<float>(step);
        walker->transform().SetPosition({x, 0, 0});
        StepOnce();
        const bool inside = std::abs(x) < 1.25f;
        Lines expected;
        if (inside && !wasInside) expected = {"Zone enter Walker", "Walker enter Zone"};
        if (inside && wasInside) expected = {"Zone stay Walker", "Walker stay Zone"};
        if (!inside && wasInside) expected = {"Zone exit Walker", "Walker exit Zone"};
        EXPECT_EQ(Take(), expected) << "step " << step << " at x " << x;
        wasInside = inside;
    }
}

TEST_F(ContactTest, DeactivatedInsideExitsOnceAndReentersWhenBack) {
    MakeZoneAndWalker({0.5f, 0, 0});
    Steps(2);
    EXPECT_EQ(Take(), (Lines{"Zone enter Walker", "Walker enter Zone", "Zone stay Walker", "Walker stay Zone"}));
    walker->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"Zone exit Walker"}));  // at once; the inactive walker hears nothing
    Steps(3);
    EXPECT_TRUE(Take().empty());
    walker->SetActive(true);
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(ContactTest, DestroyedInsideExitsOnce) {
    MakeZoneAndWalker({0.5f, 0, 0});
    StepOnce();
    Take();
    scene.Destroy(*walker);  // freed at the end of the next frame; it hears nothing more from now on
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone stay Walker", "Zone exit Walker"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(scene.GetSystem<PhysicsWorld>().ContactCount(), 0u);
}

TEST_F(ContactTest, RecycledFromItsOwnEnterHandler) {
    // The zone sends whatever enters it back to a pool (deactivates it) from inside the enter event.
    MakeZoneAndWalker({0.5f, 0, 0});
    zone->GetComponent<ContactLog>()->onEnter = [](Collider& other) { other.gameObject().SetActive(false); };
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone enter Walker", "Zone exit Walker"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());

    // Switching off the other's collider instead: the walker, still active, hears neither enter nor exit.
    zone->GetComponent<ContactLog>()->onEnter = [](Collider& other) { other.SetEnabled(false); };
    walker->SetActive(true);
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone enter Walker", "Zone exit Walker"}));
}

TEST_F(ContactTest, DisabledColliderExitsToBothSides) {
    MakeZoneAndWalker({0.5f, 0, 0});
    StepOnce();
    Take();
    walker->GetComponent<CapsuleCollider>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"Zone exit Walker", "Walker exit Zone"}));
    StepOnce();
    EXPECT_TRUE(Take().empty());
}

TEST_F(ContactTest, NoEventsWithoutABodyOrBetweenIgnoredLayers) {
    // Scenery in scenery: no pair at all.
    zone = &Sphere("Zone", {0, 0, 0}, 1.0f, "Trigger", true).gameObject();
    zone->AddComponent<ContactLog>();
    Box("Rock", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "Obstacle").gameObject().AddComponent<ContactLog>();
    StepOnce();
    EXPECT_TRUE(Take().empty());

    // A body on a layer the trigger's layer ignores: nothing until the pair collides again.
    Physics::IgnoreLayerCollision(Layer("Trigger"), Layer("Player"));
    walker = &Capsule("Walker", {-0.5f, 0, 0}, 0.25f, 1.0f, "Player").gameObject();
    walker->AddComponent<Rigidbody>();
    Steps(2);
    EXPECT_TRUE(Take().empty());
    Physics::IgnoreLayerCollision(Layer("Trigger"), Layer("Player"), false);
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone enter Walker"}));
    // Ignored again while touching: the contact ends at the next step.
    Physics::IgnoreLayerCollision(Layer("Player"), Layer("Trigger"));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layer("Trigger"), Layer("Player")));
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Zone exit Walker"}));
}

TEST_F(ContactTest, BodyAgainstAWallTouchesOnceAndLeavesOnce) {
    GameObject& wall = Box("Wall", {1.1f, 0, 0}, {0.2f, 2, 4}, "Wall").gameObject();
    auto& wallLog = wall.AddComponent<ContactLog>();
    GameObject& body = Sphere("Body", {0, 0, 0}, 0.3f, "Player").gameObject();
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    auto& bodyLog = body.AddComponent<ContactLog>();
    for (int step = 0; step < 10; ++step) {
        body.transform().Translate({0.2f, 0, 0}, Space::World);  // pressing into the wall every step
        StepOnce();
    }
    EXPECT_EQ(Take(), (Lines{"Wall hit Body", "Body hit Wall"}));
    ExpectNear(bodyLog.lastNormal, {-1, 0, 0}, 0.01f, "normal towards the body");
    ExpectNear(wallLog.lastNormal, {1, 0, 0}, 0.01f, "normal towards the wall");
    EXPECT_EQ(wallLog.lastBody, &rigidbody);
    EXPECT_EQ(bodyLog.lastBody, nullptr);
    body.transform().Translate({-0.5f, 0, 0}, Space::World);
    StepOnce();
    EXPECT_EQ(Take(), (Lines{"Wall left Body", "Body left Wall"}));

    // A kinematic body touching scenery makes no collision events.
    rigidbody.isKinematic = true;
    body.transform().SetPosition({0.8f, 0, 0});
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine::test
