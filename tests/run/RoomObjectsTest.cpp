// The room model's controller, the gate's trigger and the NPC's touch, on the shipped room models and NPCs.

#include "core/GameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Resources.h"
#include "run/GateTriggerControl.h"
#include "run/NPCController.h"
#include "run/RoomControl.h"
#include "run/RoomData.h"
#include "run/RunComponents.h"
#include "run/RunHud.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh scene on process-wide state that has been reset, with the ids of played
// sounds recorded in place of audio.
class RoomObjectsTest : public ::testing::Test {
protected:
    RoomObjectsTest() {
        engine::Time::Reset();
        engine::Layers::ResetNames();
        engine::Physics::ResetLayerCollisions();
        GameHooks::Clear();
        RunHud::Clear();
        RegisterRunComponents();
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        engine::Templates::Clear();
        GameHooks::playSound = [this](const std::string& id) { sounds.push_back(id); };
    }
    // The hooks must go here, before the members do. The sound hook writes to sounds, which is
    // destroyed before scene, and a test's fading hook may hold a reference to a local that is
    // already gone.
    ~RoomObjectsTest() override {
        engine::Templates::Clear();
        GameHooks::Clear();
        RunHud::Clear();
    }

    // Throws instead of using ASSERT_NE, which needs a function returning void; gtest reports the
    // exception as a failure of the test. The model's root must carry a RoomControl. The scene
    // owns the room, so the reference ends with it.
    RoomControl& Room(const std::string& name) {
        const engine::GameObject* model = engine::Templates::Get("RoomPrefab/" + name);
        if (!model) throw std::runtime_error("no room model " + name);
        engine::GameObject& room = scene.Instantiate(*model);
        return *room.GetComponent<RoomControl>();
    }

    // A body tagged "Player" that physics moves and whose triggers fire.
    engine::GameObject& Player(engine::Vector3 at) {
        engine::GameObject& body = scene.CreateGameObject("Hero");
        body.SetTag("Player");
        body.SetLayer(engine::Layers::NameToLayer("Player"));
        body.transform().SetPosition(at);
        body.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
        // Kinematic, so gravity does not pull it down and it moves just as far as a test moves its
        // transform.
        body.AddComponent<engine::Rigidbody>().isKinematic = true;
        return body;
    }

    // The step is fixed at 1/60 s, so waits are counted in frames: 30 of them make half a second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }

    engine::Scene scene;
    std::vector<std::string> sounds;
};

// Covers 17 chapters at three heights, 51 models in all. The room name in each message tells which
// model failed.
TEST_F(RoomObjectsTest, EveryRoomModelHasItsGateContentAndSurface) {
    for (int chapter = 1; chapter <= 17; ++chapter) {
        for (int height : {15, 21, 27}) {
            const std::string name = "Chapter" + std::to_string(chapter) + "Room11x" + std::to_string(height);
            RoomControl& room = Room(name);
            room.Init(nullptr);
            EXPECT_TRUE(room.topCollider && room.gate && room.mainContent && room.gateParticle) << name;
            EXPECT_TRUE(room.gateTriggerControl) << name;
            EXPECT_FALSE(room.IsGateOpen()) << name;
            EXPECT_NE(room.gameObject().GetComponentInChildren<engine::NavMeshSurface>(true), nullptr) << name;
            // Each room is destroyed and a frame run before the next is built, so the rooms do not
            // pile up in one scene.
            scene.Destroy(room.gameObject());
            Frames(1);
        }
    }
}

// An obstacle placed at map (x, y) under the content stands upright at world (x, 0, y x 1.23), like a monster of
// the same map point, and the navigation mesh goes round it.
TEST_F(RoomObjectsTest, ObstaclesStandOnTheMapPlaneAndTheMeshGoesRoundThem) {
    RoomControl& room = Room("Chapter1Room11x15");
    const RoomData::UnitData rock{1001, 0.5f, 1.0f};
    const engine::GameObject* element = engine::Templates::Get("ElementPrefab/1001");
    ASSERT_NE(element, nullptr);
    engine::GameObject& placed = scene.Instantiate(*element, room.mainContent.Get());
    // The position is local to the content, whose transform has to lay map y along world z and
    // stretch it: local (0.5, 1, 0) is expected at world (0.5, 0, 1.23). MonsterPosition does the
    // same stretch in code, so a change to either factor has to be made in both.
    placed.transform().SetLocalPosition(RoomData::ObstaclePosition(rock));
    Frames(1);
    const engine::Transform* model = placed.transform().Find("Model");
    ASSERT_NE(model, nullptr);
    const engine::Vector3 at = model->position();
    EXPECT_NEAR(at.x, 0.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.23f, 1e-4f);
    // The position alone would also pass for a model lying on its side, so its up vector is
    // checked too.
    EXPECT_NEAR(model->up().y, 1.0f, 1e-4f);

    // Baked after the rock is placed, since the mesh has to take in the obstacles standing in the
    // room at that moment.
    room.BakeMap();
    ASSERT_TRUE(room.navMeshSurface && room.navMeshSurface->HasNavMesh());
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath({0.5f, 0, -3}, {0.5f, 0, 3}, engine::NavMesh::allAreas, path));
    EXPECT_EQ(path.status(), engine::NavMeshPathStatus::PathComplete);
    // An unobstructed path has two corners, its start and its end. A third means that it bends.
    EXPECT_GE(path.corners().size(), 3u) << "the straight line runs through the rock";
    engine::NavMeshHit hit;
    // No mesh may lie within 0.1 of the rock's centre, which shows a hole there and not merely a
    // detour.
    EXPECT_FALSE(engine::NavMesh::SamplePosition({0.5f, 0, 1.23f}, hit, 0.1f, engine::NavMesh::allAreas));
}

TEST_F(RoomObjectsTest, TheGateOpensHalfASecondAfterItsEffectAndRunsItsActionOnce) {
    RoomControl& room = Room("Chapter1Room11x15");
    int passed = 0;
    room.Init([&passed] { ++passed; });
    std::vector<std::string> order;
    // Stands in for the HUD's fade and calls whenDark at once, so the test has no fade time to
    // wait out.
    RunHud::fading = [&order](std::function<void()> whenDark) {
        order.push_back("fade");
        whenDark();
    };

    // The sound and the particle come at once, while the blocker stays until the delay has passed.
    room.OpenGate();
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_2"});
    EXPECT_TRUE(room.gateParticle->activeSelf());
    Frames(20);
    EXPECT_FALSE(room.IsGateOpen());
    EXPECT_TRUE(room.topCollider->activeSelf());
    // 20 frames are 0.33 s and 35 are 0.58 s, so the two checks lie on either side of the half
    // second with room for rounding.
    Frames(15);
    EXPECT_TRUE(room.IsGateOpen());
    EXPECT_FALSE(room.topCollider->activeSelf());

    // the hero walks out through the gap where the blocker stood
    engine::GameObject& hero = Player(room.gate->transform().position() + engine::Vector3(0, 0.3f, -2));
    // Small steps keep the hero from jumping over the trigger. It starts 2 units before the gate
    // and can go 90 x 0.05 = 4.5 units, so it ends at most 2.5 beyond. The loop stops at the first
    // passage, which leaves the hero in the trigger for the steps below.
    for (int i = 0; i < 90 && passed == 0; ++i) {
        hero.transform().Translate({0, 0, 0.05f});
        Frames(1);
    }
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(order, std::vector<std::string>{"fade"});
    // out and in again: nothing more
    hero.transform().Translate({0, 0, -2});
    // A few frames between the two moves let physics notice the exit before the new entry; without
    // them the hero would seem never to have left.
    Frames(3);
    hero.transform().Translate({0, 0, 2});
    Frames(3);
    EXPECT_EQ(passed, 1);

    // opening an open gate repeats its sound
    room.OpenGate();
    // One sound for each OpenGate call; walking through the gate added none.
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(RoomObjectsTest, AnNpcIsTouchedOnlyAfterItsAppearance) {
    const engine::GameObject* angel = engine::Templates::Get("NPCPrefab/NPC_1");
    ASSERT_NE(angel, nullptr);
    engine::GameObject& npc = scene.Instantiate(*angel);
    auto& controller = *npc.GetComponent<NPCController>();
    int touched = 0;
    controller.action = [&touched] { ++touched; };
    ASSERT_TRUE(controller.boxCollider);
    EXPECT_FALSE(controller.boxCollider->enabled());

    // The hero stands on the NPC from the start, so it is the disabled collider, not distance,
    // that holds the touch back.
    engine::GameObject& hero = Player({0, 0.3f, 0});
    Frames(3);
    EXPECT_EQ(touched, 0) << "still appearing";
    // The hero steps away before the collider comes on, so that the later touch is a fresh entry.
    // 40 frames give the animation about 0.67 s.
    hero.transform().SetPosition({0, 0.3f, -3});
    Frames(40);  // the appearance animation switches the touch on
    EXPECT_TRUE(controller.boxCollider->enabled());
    hero.transform().SetPosition({0, 0.3f, 0});
    Frames(3);
    EXPECT_EQ(touched, 1);
}

}  // namespace
