/*
 * Runs the static Physics queries against a small room that is rebuilt for each test, and compares
 * the hits with numbers worked out from the room's layout. Single casts go through a table and
 * RunCast; hit lists, sweeps that start inside a shape, overlaps, changes to a live collider,
 * destruction and debug drawing have tests of their own. The expected values come from the
 * positions and sizes in SetUp, so moving a shape there changes answers in many tests.
 */
#include "PhysicsTestUtil.h"
#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <optional>
#include <vector>

namespace engine::test {
namespace {

// A small room: floor, three walls, a water strip, a turned pillar, a trigger and a monster capsule.
class RoomQueryTest : public PhysicsTest {
protected:
    // The base set-up has to come first, since it resets the layer names that the builders look
    // up. The order of creation matters too: OverlapSphere returns its colliders in that order.
    void SetUp() override {
        PhysicsTest::SetUp();
        // Its top is at y 0, because it is 1 thick and centred at -0.5.
        Box("Floor", {0, -0.5f, 0}, {11, 1, 31}, "Ground");
        // The side walls are 1 thick, so their inner faces are at x -5 and x 5, the numbers most
        // casts along x are measured to.
        Box("WallLeft", {-5.5f, 1, 0}, {1, 2, 31}, "Wall");
        Box("WallRight", {5.5f, 1, 0}, {1, 2, 31}, "Wall");
        // Its inner face is at z 15; the opposite end of the room has no wall.
        Box("WallTop", {0, 1, 15.5f}, {11, 2, 1}, "Wall");
        Box("Water", {0, -0.4f, 5}, {11, 1, 2}, "Water");  // top at y 0.1, z from 4 to 6
        // Turned by 45 degrees, it reaches 0.707 from its centre along x and z, so it spans x from
        // about 1.29 to 2.71.
        Box("Pillar", {2, 1, 8}, {1, 2, 1}, "Obstacle", 45.0f);
        // Spans x from -3 to -1 at its centre height, in the way of rays sent to the left from the
        // origin.
        Sphere("Spikes", {-2, 0.5f, 0}, 1.0f, "Trigger", true);
        // Stands on the floor from y 0 to 2, with its near side at z 9.5.
        Capsule("Monster", {0, 1, 10}, 0.5f, 2.0f, "Enemy");
    }
};

struct CastCase {
    const char* label;
    CastShape::Kind kind;
    Vector3 origin;
    // Need not have unit length; distances still come out in world units.
    Vector3 direction;
    float radius;         // sphere
    Vector3 halfExtents;  // box
    float yaw;            // box orientation, degrees
    float maxDistance;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // collider name, or null for no hit
    Vector3 point;
    Vector3 pointSlack;  // per axis: where a face touches a face, any point of the touching patch is right
    Vector3 normal;
    // How far the shape's centre travels, not how far away the touched point is: a sphere of
    // radius 0.5 from x 0 reaches the wall at x 5 after 4.5.
    float distance;
};

std::uint32_t Mask(std::initializer_list<std::string_view> names) { return Layers::GetMask(names); }

// Calls the query that fits the case's kind and passes only the fields that kind uses, so a ray
// case may leave the radius, half extents and yaw at zero.
bool RunCast(const CastCase& c, RaycastHit& hit) {
    const Quaternion orientation = math::Euler(0.0f, c.yaw, 0.0f);
    switch (c.kind) {
        case CastShape::Kind::Ray:
            return Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        case CastShape::Kind::Sphere:
            return Physics::SphereCast(c.origin, c.radius, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        case CastShape::Kind::Box:
            return Physics::BoxCast(c.origin, c.halfExtents, c.direction, hit, orientation, c.maxDistance, c.mask,
                                    c.triggers);
    }
    // Reached only for a kind the switch does not handle, which then counts as a miss.
    return false;
}

TEST_F(RoomQueryTest, CastsFindTheExpectedColliderPointNormalAndDistance) {
    using K = CastShape::Kind;
    // Follows the switch set by SetQueriesHitTriggers, which the base set-up turns on, so triggers
    // are hit in these cases.
    constexpr auto use = QueryTriggerInteraction::UseGlobal;
    // Leaves triggers out whatever that switch says.
    constexpr auto skip = QueryTriggerInteraction::Ignore;
    const float inf = Physics::Infinity;
    // Sine and cosine of 45 degrees, about 0.707. The turned pillar's near edge is at z 8 - 0.707
    // and x 2; at x 2.3 its face has receded by another 0.3, so a ray from z 5 travels 3 - 0.707 +
    // 0.3, about 2.59.
    const float d45 = std::sqrt(0.5f);
    const Vector3 none(0.0f);
    const Vector3 origin(0, 0.5f, 0);
    // clang-format off
    const std::vector<CastCase> cases = {
        {"ray to the right wall", K::Ray, origin, {1, 0, 0}, 0, {}, 0, inf, Mask({"Wall"}), use, "WallRight",
         {5, 0.5f, 0}, none, {-1, 0, 0}, 5},
        {"unnormalised direction", K::Ray, origin, {3, 0, 0}, 0, {}, 0, inf, Mask({"Wall"}), use, "WallRight",
         {5, 0.5f, 0}, none, {-1, 0, 0}, 5},
        {"ray meets the trigger first", K::Ray, origin, {-1, 0, 0}, 0, {}, 0, inf, Physics::AllLayers, use, "Spikes",
         {-1, 0.5f, 0}, none, {1, 0, 0}, 1},
        {"ray skipping triggers", K::Ray, origin, {-1, 0, 0}, 0, {}, 0, inf, Physics::AllLayers, skip, "WallLeft",
         {-5, 0.5f, 0}, none, {1, 0, 0}, 5},
        {"ray down onto the water", K::Ray, {0, 3, 5}, {0, -1, 0}, 0, {}, 0, inf, Mask({"Water", "Ground"}), use,
         "Water", {0, 0.1f, 5}, none, {0, 1, 0}, 2.9f},
        {"water masked out: the floor", K::Ray, {0, 3, 5}, {0, -1, 0}, 0, {}, 0, inf, Mask({"Ground"}), use, "Floor",
         {0, 0, 5}, none, {0, 1, 0}, 3},
        {"ray onto the capsule's end", K::Ray, origin, {0, 0, 1}, 0, {}, 0, inf, Mask({"Enemy"}), use, "Monster",
         {0, 0.5f, 9.5f}, none, {0, 0, -1}, 9.5f},
        {"ray onto a turned face", K::Ray, {2.3f, 0.5f, 5}, {0, 0, 1}, 0, {}, 0, inf, Mask({"Obstacle"}), use,
         "Pillar", {2.3f, 0.5f, 8 - 2 * d45 * 0.5f + 0.3f}, none, {d45, 0, -d45}, 3 - d45 + 0.3f},
        {"ray too short", K::Ray, origin, {1, 0, 0}, 0, {}, 0, 4.9f, Mask({"Wall"}), use, nullptr, none, none, none,
         0},
        {"zero direction", K::Ray, origin, {0, 0, 0}, 0, {}, 0, inf, Physics::AllLayers, use, nullptr, none, none,
         none, 0},
        {"layer not asked for", K::Sphere, origin, {1, 0, 0}, 0.5f, {}, 0, inf, Mask({"Obstacle"}), use, nullptr,
         none, none, none, 0},
        {"sphere to the wall", K::Sphere, origin, {1, 0, 0}, 0.5f, {}, 0, inf, Mask({"Wall"}), use, "WallRight",
         {5, 0.5f, 0}, none, {-1, 0, 0}, 4.5f},
        {"sphere onto the capsule's side", K::Sphere, {0, 1, 5}, {0, 0, 1}, 0.25f, {}, 0, inf, Mask({"Enemy"}), use,
         "Monster", {0, 1, 9.5f}, none, {0, 0, -1}, 4.25f},
        {"box to the wall", K::Box, origin, {1, 0, 0}, 0, {0.25f, 0.25f, 0.25f}, 0, inf, Mask({"Wall"}), use,
         "WallRight", {5, 0.5f, 0}, {0, 0.25f, 0.25f}, {-1, 0, 0}, 4.75f},
        {"turned box leads with its edge", K::Box, origin, {1, 0, 0}, 0, {0.25f, 0.25f, 0.25f}, 45, inf,
         Mask({"Wall"}), use, "WallRight", {5, 0.5f, 0}, {0, 0.25f, 0}, {-1, 0, 0}, 5 - 0.25f * 2 * d45},
        {"box down onto the water strip", K::Box, {0, 2, 5}, {0, -1, 0}, 0, {0.5f, 0.1f, 0.5f}, 0, inf,
         Mask({"Water"}), use, "Water", {0, 0.1f, 5}, {0.5f, 0, 0.5f}, {0, 1, 0}, 1.8f},
    };
    // clang-format on
    for (const CastCase& c : cases) {
        // Made anew for each case, so an empty collider after a miss cannot be hidden by an
        // earlier hit.
        RaycastHit hit;
        const bool found = RunCast(c, hit);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.label;
            EXPECT_FALSE(hit.collider) << c.label;
            continue;
        }
        // Stops the test here, as the checks below read through the collider.
        ASSERT_TRUE(found) << c.label;
        ASSERT_TRUE(hit.collider) << c.label;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected) << c.label;
        for (int axis = 0; axis < 3; ++axis) {
            // The slack widens the check on just the axes where the touching patch has some
            // extent; the 0.01 covers rounding.
            EXPECT_NEAR(hit.point[axis], c.point[axis], c.pointSlack[axis] + 0.01f) << c.label << " point " << axis;
        }
        ExpectNear(hit.normal, c.normal, 0.02f, std::string(c.label) + " normal");
        EXPECT_NEAR(hit.distance, c.distance, 0.01f) << c.label;
        // Compares addresses: it must be the very transform of the collider that was hit.
        EXPECT_EQ(hit.transform(), &hit.collider->transform()) << c.label;
    }
}

// The ray starts at x -4.5, so it enters the trigger at x -3 after 1.5 and meets the right wall
// after 9.5, passing on through the first hit.
TEST_F(RoomQueryTest, AllHitsComeOrderedByDistance) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : Physics::RaycastAll({-4.5f, 0.5f, 0}, {1, 0, 0}, 20.0f)) {
        names.push_back(hit.collider->gameObject().name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Spikes", "WallRight"}));

    // Turned by 30 degrees, the box reaches about 0.27 to each side of x 0, so it passes the
    // pillar, whose nearest edge is at x 1.29, and meets the monster and then the end wall.
    const auto hits = Physics::BoxCastAll({0, 0.5f, 2}, {0.2f, 0.2f, 0.2f}, {0, 0, 1}, math::Euler(0, 30, 0), 20.0f,
                                          Mask({"Wall", "Enemy", "Obstacle"}));
    names.clear();
    for (const RaycastHit& hit : hits) names.push_back(hit.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Monster", "WallTop"}));
    // Equal distances are allowed; the order between them is not fixed here.
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);

    // The list form reuses the caller's storage.
    std::vector<RaycastHit> reused;
    // With triggers ignored, the zone on the way is left out and the right wall is the one hit.
    EXPECT_EQ(Physics::SphereCastNonAlloc({-4.5f, 0.5f, 0}, 0.1f, {1, 0, 0}, reused, 20.0f, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore),
              1);
    EXPECT_EQ(reused[0].collider->gameObject().name, "WallRight");
    // The list still holds the wall from the call before, so finding it empty shows that a query
    // clears old hits even when it finds nothing.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0.5f, 0}, {0, 1, 0}, reused, 5.0f), 0);
    EXPECT_TRUE(reused.empty());
}

// When a sweep starts in contact there is no first point of touch to report, so point and distance
// are zero and the normal is the reverse of the sweep direction. Callers must not take the point
// for a real place in the world.
TEST_F(RoomQueryTest, SweepStartingInsideReportsZeroPointAndDistance) {
    // A sphere swept out of the trigger it starts in.
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({-2, 0.5f, 0}, 0.2f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Spikes");
    EXPECT_EQ(hit.point, Vector3(0.0f));
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.normal, {-1, 0, 0}, 1e-5f, "normal");

    // A projectile's box starting inside the pillar: the pillar first at zero, then what lies ahead.
    const auto hits = Physics::BoxCastAll({2, 0.5f, 8}, {0.1f, 0.1f, 0.1f}, {1, 0, 0}, Quaternion(1, 0, 0, 0), 10.0f,
                                          Mask({"Obstacle", "Wall"}));
    // Stops before the list is indexed if either hit is absent.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Pillar");
    EXPECT_EQ(hits[0].point, Vector3(0.0f));
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider->gameObject().name, "WallRight");
    // The box's front face starts at x 2.1 and the wall is at x 5, so the pillar it starts in does
    // not shorten this distance.
    EXPECT_NEAR(hits[1].distance, 2.9f, 0.01f);

    // A box just touching a wall counts as starting inside it, even when swept away from it.
    ASSERT_TRUE(Physics::BoxCast({4.9f, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, {-1, 0, 0}, hit, Quaternion(1, 0, 0, 0), 1.0f,
                                 Mask({"Wall"})));
    EXPECT_EQ(hit.collider->gameObject().name, "WallRight");
    // The box ends exactly at x 5, on the wall's face, so a sweep that starts flush reports the
    // wall whichever way it goes.
    EXPECT_EQ(hit.distance, 0.0f);

    // A ray is different: it does not hit the collider it starts in.
    ASSERT_TRUE(Physics::Raycast({-2, 0.5f, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "WallLeft");
    // From x -2 to the wall face at x -5, with the surrounding trigger left out although triggers
    // are on.
    EXPECT_NEAR(hit.distance, 3.0f, 0.01f);
}

TEST_F(RoomQueryTest, OverlapSphereAndCheckSphere) {
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->gameObject().name);
        return out;
    };
    // Touching counts; creation order.
    EXPECT_EQ(names(Physics::OverlapSphere({4, 0.5f, 0}, 1.0f)), (std::vector<std::string>{"Floor", "WallRight"}));
    // The centres are about 1.12 apart and the radii add up to 1.3, so they overlap, while the
    // floor is 1 below and out of reach.
    EXPECT_EQ(names(Physics::OverlapSphere({-1, 1, 0}, 0.3f, Physics::AllLayers)),
              (std::vector<std::string>{"Spikes"}));
    EXPECT_TRUE(Physics::OverlapSphere({-1, 1, 0}, 0.3f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::CheckSphere({-1, 1, 0}, 0.3f));
    // An explicit Collide wins over the global switch that was just turned off.
    EXPECT_TRUE(Physics::CheckSphere({-1, 1, 0}, 0.3f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    Physics::SetQueriesHitTriggers(true);
    // A random walkable point is refused when a wall or obstacle is within 0.3 of it.
    const std::uint32_t blocking = Mask({"Wall", "Obstacle"});
    // 4.75 + 0.3 goes past the wall's face at x 5, while 4.6 + 0.3 in the next check stops 0.1
    // short of it.
    EXPECT_TRUE(Physics::CheckSphere({4.75f, 0, 3}, 0.3f, blocking));
    EXPECT_FALSE(Physics::CheckSphere({4.6f, 0, 3}, 0.3f, blocking));
    EXPECT_TRUE(Physics::CheckSphere({2, 0, 8}, 0.3f, blocking));  // inside the pillar
}

// Each change is followed by a ray whose answer differs from what the former place, size or state
// would give, so an outdated copy of the collider would show. The rays ask for the enemy layer
// alone, which keeps the right wall out of the way once the monster is beyond it.
TEST_F(RoomQueryTest, QueriesSeeMovesActivationAndShapeChangesAtOnce) {
    GameObject& monster = *scene.Find("Monster");
    RaycastHit hit;
    const std::uint32_t enemy = Mask({"Enemy"});

    // Moved by code, then asked in the same step.
    monster.transform().SetPosition({3, 1, 2});
    // The capsule's centre is at x 3 and its radius is 0.5, hence 2.5.
    ASSERT_TRUE(Physics::Raycast({0, 1, 2}, {1, 0, 0}, hit, 10.0f, enemy));
    EXPECT_NEAR(hit.distance, 2.5f, 0.01f);

    // Parent moved: the child's collider follows; re-parented: it follows the new parent.
    GameObject& carrier = scene.CreateGameObject("Carrier");
    // Keeps the world position; as the carrier is still at the origin, the local position becomes
    // (3, 1, 2) as well.
    monster.transform().SetParent(&carrier.transform(), true);
    // The child moves along to (3, 1, 4), so the next ray is sent at z 4; at its former place the
    // ray would miss.
    carrier.transform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast({0, 1, 4}, {1, 0, 0}, hit, 10.0f, enemy));
    EXPECT_NEAR(hit.distance, 2.5f, 0.01f);
    carrier.transform().SetLocalScale({2, 2, 2});  // radius 1 now, at (6, 2, 6)
    ASSERT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    EXPECT_NEAR(hit.distance, 5.0f, 0.01f);

    // Radius changed through the component.
    auto* capsule = monster.GetComponent<CapsuleCollider>();
    // The carrier's scale of 2 still applies, so the radius in the world is 0.5 and the ray
    // travels 6 - 0.5.
    capsule->SetRadius(0.25f);
    ASSERT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    EXPECT_NEAR(hit.distance, 5.5f, 0.01f);

    // Deactivated or disabled: gone from queries; back when enabled again.
    monster.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    monster.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    // The object stays active here; switching off the collider alone must be enough.
    capsule->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    capsule->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));

    // A changed layer: off the old layer at once, on the new one after a sync (or the next step).
    monster.SetLayer(Layer("FlyEnemy"));
    // Asks with the old layer's mask; no sync has run yet.
    EXPECT_FALSE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, Mask({"FlyEnemy"})));
    monster.SetLayer(Layer("Enemy"));
    // This time the step takes over the new layer, with no explicit sync.
    StepOnce();
    EXPECT_TRUE(Physics::Raycast({0, 2, 6}, {1, 0, 0}, hit, 10.0f, enemy));
}

TEST_F(RoomQueryTest, DestroyedColliderLeavesQueriesAndHitsLoseIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 20.0f, Mask({"Enemy"})));
    GameObject& monster = *scene.Find("Monster");
    scene.Destroy(monster);
    // Destroy takes effect at the end of a frame, so the object is gone only after this step.
    StepOnce();
    // A hit kept from before the destruction empties itself and does not point to a freed
    // collider, so code that stores hits has to test this first.
    EXPECT_FALSE(hit.collider);
    EXPECT_EQ(hit.transform(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 20.0f, Mask({"Enemy"})));
}

// Counts the lines of each layer it is asked to draw.
struct LineCounter final : DebugLineSink {
    std::array<int, debugLayerCount> lines{};
    // Starts with all layers off, so a test turns on what it wants to count.
    std::array<bool, debugLayerCount> drawing{};
    [[nodiscard]] bool IsDrawing(DebugLayer layer) const override { return drawing[static_cast<std::size_t>(layer)]; }
    void DrawLine(DebugLayer layer, const Vector3&, const Vector3&, const Color&) override {
        // Lines may be sent only for a layer the sink says it draws, so the sender has to ask
        // first.
        EXPECT_TRUE(IsDrawing(layer));
        ++lines[static_cast<std::size_t>(layer)];
    }
    // Totals add up over frames and queries and are not cleared in between.
    int operator[](DebugLayer layer) const { return lines[static_cast<std::size_t>(layer)]; }
};

// Switches the layers on one by one, so each count can come only from the work done since its own
// layer was turned on.
TEST_F(RoomQueryTest, DebugLinesOnlyForTheLayersTheSinkDraws) {
    LineCounter counter;
    RaycastHit hit;
    StepOnce();
    Physics::SphereCast({-2, 0.5f, 0}, 0.2f, {1, 0, 0}, hit);  // no sink: nothing is drawn or counted
    DebugLines::SetSink(&counter);
    StepOnce();
    // A sink is set but draws no layer, so the step must send it nothing.
    EXPECT_EQ(counter[DebugLayer::Colliders] + counter[DebugLayer::Triggers], 0);

    counter.drawing[static_cast<std::size_t>(DebugLayer::Triggers)] = true;
    StepOnce();
    EXPECT_GT(counter[DebugLayer::Triggers], 0);
    EXPECT_EQ(counter[DebugLayer::Colliders], 0);
    counter.drawing[static_cast<std::size_t>(DebugLayer::Colliders)] = true;
    StepOnce();
    // The room's six boxes have 12 edges each, 72 in all, so the monster's capsule has to supply
    // the rest.
    EXPECT_GT(counter[DebugLayer::Colliders], 8 * 12);  // at least every box's edges

    // Sweeps as they are cast: a hit and a miss, each its path and its shape at both ends.
    EXPECT_EQ(counter[DebugLayer::Sweeps], 0);
    counter.drawing[static_cast<std::size_t>(DebugLayer::Sweeps)] = true;
    ASSERT_TRUE(Physics::SphereCast({-2, 0.5f, 0}, 0.2f, {1, 0, 0}, hit));
    // One line for the path, then a sphere at each end drawn as 3 circles of 16 segments: 1 + 96 =
    // 97, even though this sweep ends where it starts.
    EXPECT_EQ(counter[DebugLayer::Sweeps], 1 + 2 * 3 * 16);
    const auto hits = Physics::BoxCastAll({0, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, {0, 1, 0}, Quaternion(1, 0, 0, 0), 2.0f);
    EXPECT_TRUE(hits.empty());
    // The miss adds its path and two boxes of 12 edges, 25 lines, to the earlier 97, making 122.
    EXPECT_EQ(counter[DebugLayer::Sweeps], 1 + 2 * 3 * 16 + 1 + 2 * 12);
    // The counter is a local variable, so it must be detached before the test returns, or later
    // drawing would use a dead object.
    DebugLines::SetSink(nullptr);
}

}  // namespace
}  // namespace engine::test
