/*
 * Builds a small room out of box colliders, bakes a navigation mesh from it and checks what the
 * static NavMesh queries, the agent and the debug lines make of it. The usual order is to add
 * boxes, call BuildNavMesh on the fixture's surface, then query; after a change to the room the
 * tests bake again. Expected positions follow from the box faces and the agent radius of 0.4, with
 * tolerances because the baked edges are approximate.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace engine {
namespace {

// An 11 x 31 room: its floor (top at y 0) and its walls under one object carrying the surface.
class NavMeshTest : public ::testing::Test {
protected:
    // Time and layer names are shared state and are reset first, since Box looks layers up by
    // name. The side walls' inner faces lie at x -5.5 and 5.5, flush with the floor's edges, so an
    // agent's centre can reach about 5.1 to either side.
    void SetUp() override {
        Time::Reset();
        Layers::ResetNames();
        room = &scene.CreateGameObject("Room");
        surface = &room->AddComponent<NavMeshSurface>();
        surface->agentRadius = 0.4f;
        Box("Floor", {0, -0.5f, 0}, {11, 1, 31}, "Ground");
        Box("WallLeft", {-6, 1, 0}, {1, 2, 31}, "Wall");
        Box("WallRight", {6, 1, 0}, {1, 2, 31}, "Wall");
    }

    // Makes a child of the room; `size` is the full extent, not half. The room stays at the
    // origin, so positions read as world coordinates. The layer matters to the bake: floor, walls,
    // obstacles and water are told apart by it.
    BoxCollider& Box(const std::string& name, const Vector3& at, const Vector3& size, const char* layer) {
        GameObject& object = scene.CreateGameObject(name, &room->transform());
        object.SetLayer(Layers::NameToLayer(layer));
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    // Whether the segment passes through the box (grown by `margin`) on the ground plane.
    static bool Crosses(const Vector3& a, const Vector3& b, const Vector3& centre, const Vector3& half, float margin) {
        // Tests 101 evenly spaced points and ignores height. On a 12-unit segment they are 0.12
        // apart, much finer than the 1-unit thickness of the barrier it is used on.
        for (int i = 0; i <= 100; ++i) {
            const Vector3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
            if (std::abs(p.x - centre.x) < half.x + margin && std::abs(p.z - centre.z) < half.z + margin) return true;
        }
        return false;
    }

    Scene scene;
    GameObject* room = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, PathAroundAnObstacleIsCompleteAndAvoidsIt) {
    // A barrier across the room with a gap on the right.
    const Vector3 barrier(-1.5f, 1, 0), half(4, 1, 0.5f);
    Box("Barrier", barrier, half * 2.0f, "Obstacle");
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, {-3, 0, 6}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Start, end and at least one bend: a path with two corners would run straight through the
    // barrier.
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_NEAR(path.corners().front().x, -3.0f, 0.05f);
    EXPECT_NEAR(path.corners().back().z, 6.0f, 0.05f);
    for (std::size_t i = 1; i < path.corners().size(); ++i) {
        // The margin of 0.3 is a little under the agent radius of 0.4, which leaves room for the
        // approximate edges of the mesh.
        EXPECT_FALSE(Crosses(path.corners()[i - 1], path.corners()[i], barrier, half, 0.3f)) << "segment " << i;
    }
    bool throughGap = false;
    for (const Vector3& c : path.corners()) throughGap = throughGap || c.x > 2.5f;
    EXPECT_TRUE(throughGap);
    // The straight line runs from z -6 to 6, which is 12; the way round through the gap is roughly
    // 17.
    EXPECT_GT(path.Length(), 12.0f);  // longer than the straight line

    // The same query again reuses the path and gives the same corners.
    const auto first = path.corners();
    // `path` still holds the first result, so equal corners also show that a query replaces them
    // and does not append.
    ASSERT_TRUE(NavMesh::CalculatePath({-3, 0, -6}, {-3, 0, 6}, NavMesh::allAreas, path));
    EXPECT_EQ(path.corners(), first);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    // The crate covers -1 to 1 in x and z. From (0.2, 0.6) the side at z 1 is 0.4 away and the one
    // at x 1 is 0.8 away, so the nearest walkable point is near z 1.4.
    Box("Crate", {0, 0.5f, 0}, {2, 1, 2}, "Obstacle");
    Box("Water", {0, -0.45f, 8}, {11, 1, 2}, "Water");  // a strip level with the floor
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshHit hit;
    // Inside the crate: out to its nearest side, an agent radius off it.
    ASSERT_TRUE(NavMesh::SamplePosition({0.2f, 0, 0.6f}, hit, 3.0f, NavMesh::allAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.z, 1.0f + surface->agentRadius, 0.2f);
    EXPECT_NEAR(hit.position.x, 0.2f, 0.2f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
    EXPECT_NEAR(hit.distance, glm::distance(Vector3(0.2f, 0, 0.6f), hit.position), 1e-4f);
    // On the water: to the bank.
    ASSERT_TRUE(NavMesh::SamplePosition({2, 0, 8.3f}, hit, 3.0f, NavMesh::allAreas));
    EXPECT_GT(hit.position.z, 9.0f + surface->agentRadius - 0.2f);
    // Already walkable: itself.
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0, -5}, hit, 1.0f, NavMesh::allAreas));
    EXPECT_NEAR(glm::distance(hit.position, Vector3(3, 0, -5)), 0.0f, 0.1f);
    // Nothing within reach: a clear failure, infinite coordinates.
    EXPECT_FALSE(NavMesh::SamplePosition({0.2f, 0, 0.6f}, hit, 0.5f, NavMesh::allAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(std::isinf(hit.position.x) && std::isinf(hit.position.y) && std::isinf(hit.position.z));
    // This point was found just above with the same reach, so the empty area mask alone makes it
    // fail.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, -5}, hit, 1.0f, 0));  // no area asked for
}

// The floor inside the pen is cut off from the rest of the room, so the target can be reached only
// in part. CalculatePath still returns true then, and callers have to look at the status to tell
// the difference.
TEST_F(NavMeshTest, ClosedOffTargetGivesAPartialPath) {
    // A pen of walls around (0, 10).
    Box("PenNorth", {0, 1, 12}, {5, 2, 0.4f}, "Wall");
    Box("PenSouth", {0, 1, 8}, {5, 2, 0.4f}, "Wall");
    Box("PenWest", {-2.3f, 1, 10}, {0.4f, 2, 4.4f}, "Wall");
    Box("PenEast", {2.3f, 1, 10}, {0.4f, 2, 4.4f}, "Wall");
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 9}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners().empty());
    // It stops outside the pen, an agent radius off its wall, near the target.
    const Vector3 last = path.corners().back();
    // Either beside the pen, beyond x 2.7 (2.5 + 0.4 - 0.2), or in front of its south wall, below
    // z 7.6 (7.8 - 0.4 + 0.2).
    EXPECT_TRUE(std::abs(last.x) > 2.5f + surface->agentRadius - 0.2f || last.z < 7.8f - surface->agentRadius + 0.2f)
        << last.x << ", " << last.z;
    // Stopping in front of the south wall at z 7.4 is 1.6 from the target, and beside the pen at x
    // 2.9 it is 2.9, so both fit under 3.2.
    EXPECT_LT(glm::distance(last, Vector3(0, 0, 9)), 3.2f);
    // Off the mesh altogether: invalid.
    EXPECT_FALSE(NavMesh::CalculatePath({40, 0, 0}, {0, 0, 0}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
}

TEST_F(NavMeshTest, RebuildFollowsTheRoomAndDisabledSurfacesAnswerNothing) {
    BoxCollider& block = Box("Block", {0, 1, 0}, {11, 2, 1}, "Obstacle");  // cuts the room in two
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    block.gameObject().SetActive(false);  // the next room has no block
    ASSERT_TRUE(surface->BuildNavMesh());
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Start and end alone: with the block gone the way is a straight line.
    EXPECT_EQ(path.corners().size(), 2u);

    // Disabling hides the mesh from queries but keeps its data, so enabling the surface again is
    // enough without a new bake. RemoveData drops the data itself.
    surface->SetEnabled(false);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::allAreas, path));
    surface->SetEnabled(true);
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::allAreas, path));
    surface->RemoveData();
    EXPECT_FALSE(surface->HasNavMesh());
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::allAreas, path));
}

// The monster's box has the same size, place and layer as the block that cuts the room in the
// rebuild test, so the Rigidbody is what makes the difference here.
TEST_F(NavMeshTest, BodiesAndTriggersAreNotScenery) {
    // A monster standing in the corridor and a trigger zone do not cut the mesh.
    BoxCollider& monster = Box("Monster", {0, 1, 0}, {11, 2, 1}, "Obstacle");
    monster.gameObject().AddComponent<Rigidbody>();
    Box("Zone", {0, 1, 4}, {11, 2, 1}, "Obstacle").SetIsTrigger(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 8}, NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshTest, NothingWalkableIsReportedAndDropsTheOldMesh) {
    // This bake has to succeed first, so that there is an old mesh for the failed one to drop.
    ASSERT_TRUE(surface->BuildNavMesh());
    scene.Find("Floor")->SetActive(false);
    Debug::ScopedSilence quiet;
    const int errors = Debug::ErrorCount();
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    EXPECT_FALSE(surface->HasNavMesh());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::allAreas));
}

// Uses the same barrier as the path test, so the agent too has to go round through the gap.
TEST_F(NavMeshTest, AgentWalksThePathAndStopsShort) {
    Box("Barrier", {-1.5f, 1, 0}, {8, 2, 1}, "Obstacle");
    ASSERT_TRUE(surface->BuildNavMesh());
    GameObject& walker = scene.CreateGameObject("Walker");
    walker.transform().SetPosition({-3, 0, -6});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    agent.speed = 4.0f;
    agent.stoppingDistance = 0.5f;
    ASSERT_TRUE(agent.SetDestination({-3, 0, 6}));
    // The status and the remaining distance are read before any frame has run, so SetDestination
    // must find the path at once.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    const float planned = agent.remainingDistance();
    EXPECT_GT(planned, 12.0f);
    Time::SetMaximumDeltaTime(0.5f);  // half-second frames counted whole
    scene.Frame(0.5f);
    // Speed 4 for half a second covers 2 units of the path.
    EXPECT_NEAR(agent.remainingDistance(), planned - 2.0f, 0.05f);
    EXPECT_NEAR(glm::length(agent.velocity()), 4.0f, 0.05f);
    // Stopping keeps the path: the frame below uses up no distance, and the walk goes on once the
    // flag is cleared.
    agent.SetIsStopped(true);
    scene.Frame(0.5f);
    EXPECT_NEAR(agent.remainingDistance(), planned - 2.0f, 0.05f);
    agent.SetIsStopped(false);
    // Twenty frames could cover 40 units, far more than the path needs, so the agent ends at rest
    // at its stopping distance.
    for (int i = 0; i < 20; ++i) scene.Frame(0.5f);
    EXPECT_NEAR(agent.remainingDistance(), 0.5f, 0.01f);
    EXPECT_EQ(agent.velocity(), Vector3(0.0f));
    EXPECT_NEAR(glm::distance(walker.transform().position(), Vector3(-3, 0, 6)), 0.5f, 0.1f);
    EXPECT_TRUE(agent.Warp({0.2f, 0, 0}));  // into the barrier: placed beside it
    EXPECT_FALSE(agent.hasPath());
    // Either side of the barrier will do, hence the absolute value; its faces are at z -0.5 and
    // 0.5.
    EXPECT_GT(std::abs(walker.transform().position().z), 0.5f);
}

TEST_F(NavMeshTest, SurfaceSettingsComeFromTemplates) {
    // Must come before Add, which looks the component types up by name.
    RegisterNavigationComponents();
    Templates::Clear();
    const GameObject& tmpl = Templates::Add("RoomPrefab/Test", nlohmann::json::parse(R"({
        "name": "Room", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "agentHeight": 1.5,
            "collectObjects": 0, "obstacleLayers": 2048, "voxelSize": 0.1}],
        "children": [{"name": "Floor", "layer": "Ground", "transform": {"position": [20, -0.5, 0]},
            "components": [{"type": "BoxCollider", "size": [6, 1, 6]}]}]})"));
    // The template's floor covers x 17 to 23, well away from the fixture's floor, which ends at
    // 5.5. The fixture's own surface is never baked here, which is why one surface is counted and
    // a hit at x 20 must come from the copy.
    GameObject& copy = scene.Instantiate(tmpl);
    auto* copied = copy.GetComponent<NavMeshSurface>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->agentRadius, 0.3f);
    EXPECT_EQ(copied->collectObjects, CollectObjects::All);
    EXPECT_EQ(copied->obstacleLayers, Layers::GetMask({"Obstacle"}));
    ASSERT_TRUE(copied->BuildNavMesh());
    EXPECT_EQ(scene.GetSystem<NavigationWorld>().SurfaceCount(), 1u);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({20, 0, 0}, hit, 0.5f, NavMesh::allAreas));
    // This fixture has no TearDown that clears the shared store, so the test does it itself.
    Templates::Clear();
}

// Counts the lines of one layer at a time. IsDrawing turns the other layers down, and DrawLine
// checks that callers respected that answer.
struct LineCounter final : DebugLineSink {
    DebugLayer only = DebugLayer::NavMesh;
    int lines = 0;
    [[nodiscard]] bool IsDrawing(DebugLayer layer) const override { return layer == only; }
    void DrawLine(DebugLayer layer, const Vector3&, const Vector3&, const Color&) override {
        EXPECT_EQ(layer, only);
        ++lines;
    }
};

TEST_F(NavMeshTest, DebugLinesOfTheMeshEachFrameAndOfEachPathFound) {
    ASSERT_TRUE(surface->BuildNavMesh());
    LineCounter counter;
    scene.Frame(0.02f);
    DebugLines::SetSink(&counter);
    scene.Frame(0.02f);
    EXPECT_GE(counter.lines, 4);

    counter.only = DebugLayer::Paths;
    // A frame by itself must add no path lines; they are drawn by the query, during the call.
    counter.lines = 0;
    scene.Frame(0.02f);
    EXPECT_EQ(counter.lines, 0);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-4, 0, 0}, {4, 0, 0}, NavMesh::allAreas, path));
    // A path of n corners has n - 1 segments, so the straight way across the open floor gives one
    // line for two corners.
    EXPECT_EQ(counter.lines, static_cast<int>(path.corners().size()) - 1);
    // The sink is shared state and `counter` is local, so it has to be unset before the test
    // returns.
    DebugLines::SetSink(nullptr);
}

}  // namespace
}  // namespace engine
