#include "PhysicsTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Moves its object by velocity x step in FixedUpdate, the way the hero's movement does.
class Walker : public Behaviour {
public:
    Vector3 velocity{0.0f};
    bool useMovePosition = false;
    void FixedUpdate() override {
        const Vector3 step = velocity * Time::deltaTime();
        if (useMovePosition)
            GetComponent<Rigidbody>()->MovePosition(transform().position() + step);
        else
            transform().Translate(step, Space::World);
    }
};

class BodyTest : public PhysicsTest {
protected:
    // A 0.2-thick wall whose near face is at x = 1.
    void MakeWall() { Box("Wall", {1.1f, 1, 0}, {0.2f, 2, 40}, "Wall"); }

    GameObject& Body(Collider& collider, const Vector3& velocity = Vector3(0.0f)) {
        GameObject& object = collider.gameObject();
        object.AddComponent<Rigidbody>();
        object.AddComponent<Walker>().velocity = velocity;
        return object;
    }
};

TEST_F(BodyTest, SlidesAlongAWallKeepingTheMoveAlongIt) {
    MakeWall();
    GameObject& body = Body(Capsule("Hero", {0, 1, 0}, 0.3f, 2.0f, "Player"), {4, 0, 3});
    Steps(50);  // one second
    const Vector3 p = body.transform().position();
    EXPECT_NEAR(p.x, 0.7f, 0.01f);  // against the wall
    EXPECT_NEAR(p.z, 3.0f, 0.02f);  // the whole move along it
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
}

struct TunnelCase {
    const char* shape;
    float size;   // radius, or half extent of a box
    float angle;  // degrees from the wall's normal
    bool movePosition;
};

TEST_F(BodyTest, NeverCrossesAThinWallAtTenUnitsPerSecond) {
    const std::vector<TunnelCase> cases = {
        {"sphere", 0.05f, 0, false}, {"sphere", 0.05f, 45, false}, {"sphere", 0.05f, 80, true},
        {"sphere", 0.3f, 0, true},   {"capsule", 0.05f, 0, false}, {"capsule", 0.3f, 60, false},
        {"box", 0.05f, 0, false},    {"box", 0.05f, 30, true},     {"box", 0.4f, 0, false},
    };
    MakeWall();
    int index = 0;
    for (const TunnelCase& c : cases) {
        const std::string label =
            std::string(c.shape) + " " + std::to_string(c.size) + " at " + std::to_string(static_cast<int>(c.angle));
        const std::string name = "Body" + std::to_string(index++);
        const Vector3 start(0.0f, 1.0f, 0.0f);
        Collider* collider = nullptr;
        if (c.shape == std::string("sphere"))
            collider = &Sphere(name, start, c.size, "Player");
        else if (c.shape == std::string("capsule"))
            collider = &Capsule(name, start, c.size, 1.0f, "Player");
        else
            collider = &Box(name, start, Vector3(c.size * 2.0f), "Player");
        const float radians = c.angle * math::deg2Rad;
        GameObject& body = Body(*collider, Vector3(std::cos(radians), 0, std::sin(radians)) * 10.0f);
        body.GetComponent<Walker>()->useMovePosition = c.movePosition;
        for (int step = 0; step < 60; ++step) {
            StepOnce();
            ASSERT_LE(body.transform().position().x, 1.0f - c.size + 0.01f) << label << " step " << step;
        }
        EXPECT_GT(body.transform().position().x, 1.0f - c.size - 0.01f) << label << " ends against the wall";
        scene.DestroyImmediate(body);
    }
}

TEST_F(BodyTest, TeleportIntoAnObstacleIsPushedOutTheShortWay) {
    Box("Crate", {0, 1, 0}, {2, 2, 2}, "Obstacle");
    GameObject& body = Body(Sphere("Hero", {5, 1, 0}, 0.5f, "Player"));
    StepOnce();
    body.transform().SetPosition({0.6f, 1, 0.2f});  // far beyond one step's move: a teleport
    StepOnce();
    ExpectNear(body.transform().position(), {1.5f, 1, 0.2f}, 0.01f, "out through the nearest face");
}

TEST_F(BodyTest, AnObstacleOnlyPassedOverDoesNotStopTheBody) {
    MakeWall();
    GameObject& body = Body(Sphere("Jumper", {0.5f, 1, 0}, 0.1f, "Enemy"));
    StepOnce();
    body.transform().SetPosition({1.5f, 1, 0});  // a jump's step lands clear beyond the wall
    StepOnce();
    ExpectNear(body.transform().position(), {1.5f, 1, 0}, 1e-5f, "where the jump put it");
}

TEST_F(BodyTest, FrozenAxesAreNeverPushed) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10}, "Ground");
    GameObject& frozen = Body(Capsule("Frozen", {-2, 0.45f, 0}, 0.3f, 1.0f, "Player"));
    frozen.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePositionY;
    GameObject& free = Body(Capsule("Free", {2, 0.45f, 0}, 0.3f, 1.0f, "Player"));
    StepOnce();
    EXPECT_NEAR(frozen.transform().position().y, 0.45f, 1e-5f);
    EXPECT_NEAR(free.transform().position().y, 0.5f, 0.005f);
}

// A walker that runs into a low rounded body (a small creep at its feet) slides round it; with its height frozen it
// is stopped there, never lifted onto it.
TEST_F(BodyTest, FrozenAxesAreNeverSlidAlong) {
    Sphere("LowFree", {1, 0.25f, 0}, 0.25f, "Obstacle");
    Sphere("LowFrozen", {1, 0.25f, 5}, 0.25f, "Obstacle");
    GameObject& free = Body(Capsule("Free", {0, 0.6f, 0}, 0.35f, 1.2f, "Player"), {2, 0, 0});
    GameObject& frozen = Body(Capsule("Frozen", {0, 0.6f, 5}, 0.35f, 1.2f, "Player"), {2, 0, 0});
    frozen.GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezePositionY;
    Steps(50);
    EXPECT_GT(free.transform().position().y, 0.65f) << "the unconstrained walker climbs the rounded body";
    EXPECT_NEAR(frozen.transform().position().y, 0.6f, 1e-5f);
    EXPECT_LT(frozen.transform().position().x, 1.0f) << "stopped in front of it";
}

TEST_F(BodyTest, IgnoredLayersStopPushOutAndContactsButNotQueries) {
    MakeWall();
    Physics::IgnoreLayerCollision(Layer("Player"), Layer("Wall"));
    GameObject& body = Body(Sphere("Hero", {0, 1, 0}, 0.3f, "Player"), {5, 0, 0});
    Steps(12);  // 1.2 units: into the wall and through
    EXPECT_NEAR(body.transform().position().x, 1.2f, 0.01f);
    EXPECT_EQ(scene.GetSystem<PhysicsWorld>().ContactCount(), 0u);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 5.0f, Layers::GetMask({"Wall"})));
    EXPECT_TRUE(Physics::CheckSphere(body.transform().position(), 0.3f, Layers::GetMask({"Wall"})));

    // Colliding again: the body, still inside, is pushed out the short way, and touches.
    body.GetComponent<Walker>()->velocity = Vector3(0.0f);
    Physics::IgnoreLayerCollision(Layer("Player"), Layer("Wall"), false);
    StepOnce();
    EXPECT_NEAR(body.transform().position().x, 1.5f, 0.01f);
    EXPECT_EQ(scene.GetSystem<PhysicsWorld>().ContactCount(), 1u);
}

TEST_F(BodyTest, KinematicBodyMovesAtTheStepBlocksOthersAndIsNotPushed) {
    GameObject& door = Box("Door", {0, 1, 0}, {0.5f, 2, 4}, "Obstacle").gameObject();
    Rigidbody& doorBody = door.AddComponent<Rigidbody>();
    doorBody.isKinematic = true;
    GameObject& hero = Body(Sphere("Hero", {-2, 1, 0}, 0.3f, "Player"), {5, 0, 0});
    doorBody.MovePosition({-0.5f, 1, 0});
    EXPECT_EQ(door.transform().position(), Vector3(0, 1, 0));  // not before the step
    Steps(20);
    EXPECT_EQ(door.transform().position(), Vector3(-0.5f, 1, 0));
    EXPECT_NEAR(hero.transform().position().x, -0.75f - 0.3f, 0.01f);
}

// A kinematic body that moves onto a body standing against a wall squeezes it against the wall, never through it
// (the shortest way out of the kinematic body lies beyond the wall).
TEST_F(BodyTest, ABodySqueezedAgainstAWallIsNeverPushedThroughIt) {
    MakeWall();
    GameObject& hero = Body(Sphere("Hero", {0.65f, 1, 0}, 0.3f, "Player"));
    GameObject& creep = Sphere("Creep", {-2, 1, 0}, 0.4f, "Enemy").gameObject();
    Rigidbody& creepBody = creep.AddComponent<Rigidbody>();
    creepBody.isKinematic = true;
    StepOnce();
    creepBody.MovePosition({0.5f, 1, 0});
    Steps(5);
    EXPECT_NEAR(hero.transform().position().x, 0.7f, 0.01f) << "against the wall's near face";
}

// Kinematic bodies that crowded onto a body pressed to a wall (creeps round the hero's feet) do not hold it: it walks
// out from under them whichever way it goes but into the wall, which still stops it.
TEST_F(BodyTest, ABodyWalksOutFromUnderKinematicBodiesOnIt) {
    MakeWall();
    GameObject& hero = Body(Sphere("Hero", {0.7f, 1, 0}, 0.3f, "Player"));
    StepOnce();
    // a ring of them just round its centre: whichever way it goes, it goes deeper into one of them
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        const Vector3 at(0.7f + 0.08f * std::cos(angle), 1, 0.08f * std::sin(angle));
        Sphere("Creep", at, 0.25f, "Enemy").gameObject().AddComponent<Rigidbody>().isKinematic = true;
    }
    StepOnce();
    for (const Vector3& velocity : {Vector3(0, 0, 3), Vector3(-3, 0, 0), Vector3(-2, 0, -2)}) {
        const Vector3 start = hero.transform().position();
        hero.GetComponent<Walker>()->velocity = velocity;
        Steps(3);
        EXPECT_GT(glm::length(hero.transform().position() - start), 0.1f) << velocity.x << " " << velocity.z;
        EXPECT_LE(hero.transform().position().x, 0.7f + 0.01f) << "still in front of the wall";
        hero.GetComponent<Walker>()->velocity = Vector3(0.0f);
        hero.transform().SetPosition(start);
        StepOnce();
    }
}

// The same scripted run twice gives the same positions and hits, bit for bit.
std::uint64_t RunScript() {
    Time::Reset();
    Physics::ResetLayerCollisions();
    Scene scene;
    Scene::SetCurrent(&scene);
    Random::InitState(7);
    auto box = [&](const Vector3& at, const Vector3& size, int layer) {
        GameObject& o = scene.CreateGameObject("Box");
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    box({-5.5f, 1, 0}, {1, 2, 20}, Layer("Wall"));
    box({5.5f, 1, 0}, {1, 2, 20}, Layer("Wall"));
    for (int i = 0; i < 6; ++i)
        box({Random::Range(-4.0f, 4.0f), 1, Random::Range(-8.0f, 8.0f)}, {1, 2, 1}, Layer("Obstacle"));
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = scene.CreateGameObject("Walker");
        o.SetLayer(Layer("Enemy"));
        o.transform().SetPosition({Random::Range(-4.0f, 4.0f), 1, Random::Range(-8.0f, 8.0f)});
        auto& c = o.AddComponent<CapsuleCollider>();
        c.SetRadius(0.4f);
        o.AddComponent<Rigidbody>();
        o.AddComponent<Walker>().velocity = Vector3(Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f));
        walkers.push_back(&o);
    }
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    for (int frame = 0; frame < 100; ++frame) {
        scene.Frame(fixedStep);
        for (GameObject* w : walkers) {
            const Vector3 p = w->transform().position();
            mix(p.x);
            mix(p.z);
            RaycastHit hit;
            if (Physics::SphereCast(p, 0.1f, {1, 0, 0.5f}, hit, 20.0f, Layers::GetMask({"Wall", "Obstacle"}))) {
                mix(hit.distance);
                mix(hit.point.z);
            }
        }
    }
    Scene::SetCurrent(nullptr);
    return hash;
}

TEST(PhysicsDeterminism, SameInputsGiveSameResults) {
    Scene* outer = Scene::Current();
    const std::uint64_t first = RunScript();
    const std::uint64_t second = RunScript();
    Scene::SetCurrent(outer);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace engine::test
