// The shipped room objects in play, with the shipped hero in a chapter-1 room whose map lays out spike and grass
// tiles: the spikes bite at most once a second, the grass rustles, the aim marker on the hero's target spins; and a
// picture of such a room as the player sees it, written to test-output/run/spikes_and_grass.png.

#include "RunTestSupport.h"
#include "combat/CameraController.h"
#include "combat/CombatScene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/GlTestSupport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float frame = 1.0f / 60;

class ContactObjectsTest : public run_test::RunTest {
protected:
    ContactObjectsTest() {
        UseShippedHero();
        // the first room keeps its monsters; its floor gets a bed of spikes, a patch of grass and a lone tuft by
        // the entry (map plane: x across, y along the room; the hero enters at world z -4, map y -3.25)
        const std::filesystem::path map = data.Path() / "DataMap" / "Chapter1" / "Room_N_1_3.json";
        nlohmann::json room = nlohmann::json::parse(std::ifstream(map));
        nlohmann::json obstacles = nlohmann::json::array();
        for (const float x : {0.5f, 1.0f, 1.5f}) {
            for (const float y : {-2.0f, -1.5f}) obstacles.push_back({{"id", 1004}, {"x", x}, {"y", y}});
        }
        for (const auto& [x, y] : {std::pair{-0.5f, -2.0f}, {-1.0f, -2.0f}, {-0.5f, -1.5f}, {-1.0f, -1.5f}}) {
            obstacles.push_back({{"id", 1005}, {"x", x}, {"y", y}});
        }
        obstacles.push_back({{"id", 1005}, {"x", loneTuft.x}, {"y", loneTuft.y}});
        room["listObstacle"] = obstacles;
        std::ofstream(map) << room.dump();
    }

    // The room's monsters step out of the fight (they neither bite nor die), so nothing but the floor hurts the hero.
    void QuietMonsters() {
        ASSERT_FALSE(Run().listMonster.empty());
        for (const auto& held : Run().listMonster) {
            if (engine::GameObject* monster = held.Get()) monster->SetActive(false);
        }
    }
    static CharacterControl& Hero() { return *Run().mainCharacter.Get(); }

    // The world positions of the room's tiles of an element.
    static std::vector<engine::Vector3> Tiles(const std::string& id) {
        std::vector<engine::Vector3> found;
        for (const auto& prop : Run().listProps) {
            if (prop && prop->name == id) found.push_back(prop->transform().position());
        }
        return found;
    }
    // The tile placed at map point `at`.
    static engine::Vector3 TileAt(const std::string& id, engine::Vector2 at) {
        for (const engine::Vector3& tile : Tiles(id)) {
            if (std::abs(tile.x - at.x) < 0.01f && std::abs(tile.z - at.y * 1.23f) < 0.01f) return tile;
        }
        ADD_FAILURE() << "no tile " << id << " at " << at.x << ", " << at.y;
        return {};
    }

    // The rustles shown now.
    static std::vector<engine::GameObject*> Rustles() {
        std::vector<engine::GameObject*> shown;
        if (engine::Transform* group = ObjectPool::FindGroup("Particles")) {
            for (engine::Transform* child : group->children()) {
                if (child->gameObject().name == "GrassRustle" && child->gameObject().activeSelf()) {
                    shown.push_back(&child->gameObject());
                }
            }
        }
        return shown;
    }

    static constexpr engine::Vector2 loneTuft{-2.0f, -3.0f};
};

// On the spike bed the hero loses 60 when it steps on and 60 after each full second: never twice within a second,
// although it stands on more than one trap at once.
TEST_F(ContactObjectsTest, TheHeroOnTheSpikesLosesSixtyAtMostOnceASecond) {
    StartFirstRoom();
    QuietMonsters();
    ASSERT_EQ(Tiles("1004").size(), 6u);
    const engine::Vector3 spike = TileAt("1004", {1.0f, -2.0f});
    CharacterControl& hero = Hero();
    const float full = hero.health;
    hero.transform().SetPosition({spike.x, 0, spike.z});

    struct Loss {
        float time;
        float amount;
    };
    std::vector<Loss> losses;
    float before = full;
    for (int i = 0; i < 150; ++i) {  // 2.5 s
        Frames(1, frame);
        if (hero.health < before) losses.push_back({engine::Time::time(), before - hero.health});
        before = hero.health;
    }
    ASSERT_EQ(losses.size(), 3u) << "on at once, then after one and two full seconds";
    for (std::size_t i = 0; i < losses.size(); ++i) {
        EXPECT_FLOAT_EQ(losses[i].amount, 60) << i;
        if (i > 0) {
            EXPECT_GE(losses[i].time - losses[i - 1].time, 1.0f - 1e-4f) << i;
        }
    }
    EXPECT_FLOAT_EQ(hero.health, full - 180);
}

// Walking through the lone tuft shows one rustle at the grass, half a unit up, and the grass parks it again a
// second of game time later.
TEST_F(ContactObjectsTest, WalkingThroughGrassRustlesAndTheRustleGoesBackAfterASecond) {
    StartFirstRoom();
    QuietMonsters();
    const engine::Vector3 grass = TileAt("1005", loneTuft);
    CharacterControl& hero = Hero();
    ASSERT_TRUE(Rustles().empty());

    // in steps of a twentieth of a unit from behind the tuft to past it
    float shownAt = -1;
    for (float z = grass.z - 0.9f; z <= grass.z + 0.9f; z += 0.05f) {
        hero.transform().SetPosition({grass.x, 0, z});
        Frames(1, frame);
        if (shownAt < 0 && !Rustles().empty()) shownAt = engine::Time::time();
    }
    ASSERT_GE(shownAt, 0) << "the grass rustled";
    const std::vector<engine::GameObject*> shown = Rustles();
    ASSERT_EQ(shown.size(), 1u) << "one entry, one rustle";
    const engine::Vector3 at = shown.front()->transform().position();
    EXPECT_NEAR(at.x, grass.x, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, grass.z, 1e-4f);

    while (engine::Time::time() < shownAt + 0.9f) Frames(1, frame);
    EXPECT_EQ(Rustles().size(), 1u) << "still rustling before its second is up";
    while (engine::Time::time() < shownAt + 1.1f) Frames(1, frame);
    EXPECT_TRUE(Rustles().empty()) << "back in its pool after a second";
}

// The room as the player sees it through the game's follow camera: the hero stands in the grass beside the spike
// bed and fires at the room's monsters; the aim marker on its target turns at 200 degrees a second.
TEST_F(ContactObjectsTest, PictureOfARoomWithSpikesAndGrassAndTheSpinningAimMarker) {
    STILLSHOT_REQUIRE_GL(scene);
    scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    BuildCombatScene(scene);
    StartFirstRoom();
    ASSERT_NE(GameMaster::cameraController.Get(), nullptr);

    CharacterControl& hero = Hero();
    const engine::Vector3 grass = TileAt("1005", {-1.0f, -2.0f});
    hero.transform().SetPosition({grass.x, 0, grass.z});
    Frames(40, frame);

    engine::Transform* marker = TargetManager::Instance().aim.Get();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->gameObject().activeInHierarchy()) << "the hero has a target";
    const engine::Vector3 facing = marker->forward();
    Frames(6, frame);  // 0.1 s: 20 degrees
    const engine::Vector3 turned = marker->forward();
    const float degrees = std::acos(std::clamp(facing.x * turned.x + facing.z * turned.z, -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(degrees, 20.0f, 1.0f);
    EXPECT_FALSE(Rustles().empty()) << "the grass the hero stepped into rustles";

    const std::filesystem::path path =
        std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "run" / "spikes_and_grass.png";
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
