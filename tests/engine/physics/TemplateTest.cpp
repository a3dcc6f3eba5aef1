/*
 * Checks that a game object described in JSON keeps its collider and rigidbody settings when it is
 * stored as a template, instantiated into a scene and cloned again from the live copy. Raycasts
 * then confirm that the instances answer queries at their own positions. The fixture empties the
 * static template store before and after each test, so no entry carries over. The last test covers
 * a capsule axis that is out of range.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsComponents.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterPhysicsComponents();
        RegisterPhysicsComponents();  // twice is harmless
        Templates::Clear();
    }
    void TearDown() override {
        Templates::Clear();
        PhysicsTest::TearDown();
    }
};

TEST_F(PhysicsTemplateTest, TemplatesCarryCollidersAndBodies) {
    const GameObject& bullet = Templates::Add("BulletPrefab/Test", nlohmann::json::parse(R"({
        "name": "Bullet", "layer": "Bullet",
        "components": [
            {"type": "BoxCollider", "size": [0.4, 0.4, 0.8], "center": [0, 0.5, 0], "isTrigger": true},
            {"type": "Rigidbody", "isKinematic": true, "constraints": 116}
        ],
        "children": [
            {"name": "Body", "components": [
                {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2, "enabled": false}]}
        ]})"));
    GameObject& copy = scene.Instantiate(bullet, {3, 0, 0}, Quaternion(1, 0, 0, 0));
    auto* box = copy.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vector3(0.4f, 0.4f, 0.8f));
    EXPECT_TRUE(box->IsInWorld());
    // The collider must link to the body of its own instance, not to that of the template.
    EXPECT_EQ(box->attachedRigidbody(), copy.GetComponent<Rigidbody>());
    EXPECT_TRUE(copy.GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->constraints, 116);
    auto* capsule = copy.transform().Find("Body")->gameObject().GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(capsule->IsInWorld());
    ExpectNear(box->bounds().center, {3, 0.5f, 0}, 1e-5f, "bounds centre");
    ExpectNear(box->bounds().size(), {0.4f, 0.4f, 0.8f}, 1e-5f, "bounds size");

    // In queries at the instantiated place; a clone of the live copy keeps the fields.
    RaycastHit hit;
    // The box is centred at x = 3 and is 0.4 wide, so its near face lies at 3 - 0.2 = 2.8. The hit
    // also shows that this query reports triggers.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {1, 0, 0}, hit, 10.0f, Layers::GetMask({"Bullet"})));
    EXPECT_NEAR(hit.distance, 2.8f, 0.01f);
    // Placed at x = -3, opposite the first copy, so the ray towards -x can meet only the clone.
    GameObject& clone = scene.Instantiate(copy, {-3, 0, 0}, Quaternion(1, 0, 0, 0));
    EXPECT_EQ(clone.GetComponent<BoxCollider>()->size(), Vector3(0.4f, 0.4f, 0.8f));
    EXPECT_TRUE(clone.GetComponent<BoxCollider>()->isTrigger());
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {-1, 0, 0}, hit, 10.0f, Layers::GetMask({"Bullet"})));
    EXPECT_EQ(&hit.collider->gameObject(), &clone);
}

TEST_F(PhysicsTemplateTest, BadCapsuleDirectionIsReportedAndReplaced) {
    Debug::ScopedSilence quiet;
    // The counter may already be above zero, so only its growth is compared. Silence does not stop
    // the counting.
    const int errors = Debug::ErrorCount();
    auto& capsule = scene.CreateGameObject("C").AddComponent<CapsuleCollider>();
    capsule.SetDirection(5);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
}

}  // namespace
}  // namespace engine::test
