// A picture of a room with every kind of monster projectile in flight: the shipped shots fired by monsters at a hero,
// a meteor over its warning mark and a flame jet, written to test-output/combat/monster_projectiles.png.
#include "CombatTestSupport.h"
#include "GlTestSupport.h"
#include "PictureParts.h"
#include "combat/CurveBullet.h"
#include "combat/EnemyBullet.h"
#include "combat/FireBreathBullet.h"
#include "combat/MeteorBullet.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/setup/EngineSetup.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::TestEntity;

using combat_test::Hex;

// Fixture that loads the shipped data and builds a small room out of primitive parts. Shooter
// stands up a coloured monster, Fire launches one pooled shot from it, and Restyled makes a new
// projectile template out of a shipped one's look. The static template, resource and pool
// registries are shared by whatever runs in the same process, so the constructor starts from
// cleared templates and the destructor leaves none behind.
class EnemyBulletPictureTest : public CombatTest {
protected:
    EnemyBulletPictureTest() {
        engine::Templates::Clear();
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        engine::EngineSetup::SetUpScene(scene);
    }
    // Pools go first, because their objects were spawned from the templates cleared next.
    ~EnemyBulletPictureTest() override {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
    }

    engine::GameObject& Part(engine::Transform* parent, const char* name, engine::PrimitiveType mesh,
                             engine::Vector3 at, engine::Vector3 size, unsigned color) {
        return combat_test::Part(scene, parent, name, mesh, at, size, color);
    }
    // Tag and layer are both set, and the layer is one of the two named in each shooter's obstacle
    // mask. The same size shapes the visible box; the collider is given none of its own.
    void Wall(engine::Vector3 at, engine::Vector3 size) {
        engine::GameObject& wall = Part(nullptr, "Wall", engine::PrimitiveType::Box, at, size, 0x5B6C8F);
        wall.SetTag("Obstacle");
        wall.SetLayer(engine::Layers::NameToLayer("Wall"));
        wall.AddComponent<engine::BoxCollider>();
    }
    // The yaw goes on the monster's root rather than on its own transform, and Fire reads it back
    // from there, so body, snout and shots turn together.
    TestEntity& Shooter(engine::Vector3 at, float yaw, unsigned color) {
        TestEntity& monster = Entity("Monster", at, 500, "Enemy");
        monster.stats.damageBullet.baseValue = 30;
        monster.obstacleMask = engine::Layers::GetMask({"Obstacle", "Wall"});
        monster.root->SetLocalEulerAngles({0, yaw, 0});
        Part(monster.root.Get(), "Body", engine::PrimitiveType::Sphere, {0, 0.35f, 0}, {0.8f, 0.7f, 0.8f}, color);
        Part(monster.root.Get(), "Snout", engine::PrimitiveType::Box, {0, 0.4f, 0.4f}, {0.3f, 0.2f, 0.2f}, 0x2A2A33);
        return monster;
    }
    // A shot of the shooter's from a template, turned by the angle of the gun's convention (90 ahead).
    void Fire(TestEntity& shooter, const engine::GameObject& shot, float angle = 90) {
        // An angle of 90 keeps the shooter's own yaw; smaller angles turn the shot to a larger yaw
        // and larger ones to a smaller. A monster at yaw 160 firing at 80 sends its shot along 160
        // - 80 + 90 = 170.
        const float yaw = shooter.root->eulerAngles().y - angle + 90;
        const engine::Vector3 at = shooter.transform().position() + engine::Vector3(0, 0.5f, 0);
        engine::GameObject& object = ObjectPool::Spawn(shot, at, engine::math::Euler(0, yaw, 0), "Bullets");
        // The lookup is by base class, so one helper launches any projectile type. Init must
        // follow the spawn, since it ties the shot to its shooter.
        object.GetComponent<BulletBase>()->Init(shooter, 0, false, false);
    }
    // A shipped shot's look with another monster-projectile class.
    const engine::GameObject& Restyled(const char* shipped, const char* name, const nlohmann::json& component) {
        // The template is read as raw text so that it can be edited before it is registered.
        const auto text = engine::Resources::TryLoadText(std::string("Templates/BulletPrefab/") + shipped + ".json");
        nlohmann::json json = nlohmann::json::parse(*text);
        json["name"] = name;
        auto& components = json["components"];
        // A component whose type ends in "Bullet" is replaced whole, so none of its old fields
        // survive. The other components and the children keep the shipped look.
        for (auto& c : components)
            if (std::string(c["type"]).ends_with("Bullet")) c = component;
        return engine::Templates::Add(std::string("BulletPrefab/") + name, json);
    }
};

// Fires one volley per monster, adds a meteor and a flame jet, lets half a second pass, then
// checks that ten projectile types are out before saving the screenshot.
TEST_F(EnemyBulletPictureTest, ARoomWithEveryKindOfMonsterProjectileInFlight) {
    STILLSHOT_REQUIRE_GL(scene);
    // Same size as the screenshot below, so the camera's aspect matches the saved picture.
    scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 15, -1.5f});
    // Looking down 72 degrees from a height of 15, the view centre meets the floor about 4.9 ahead
    // of the camera, near z = 3.4, between the hero at -1 and the far wall at 12.
    eye.transform().SetEulerAngles({72, 0, 0});
    eye.AddComponent<engine::Camera>().backgroundColor = Hex(0x2B3245);

    // the room, the hero near the bottom, monsters along the top
    Part(nullptr, "Floor", engine::PrimitiveType::Plane, {0, 0, 4}, {1.0f, 1, 1.6f}, 0xD3DCBE);
    Wall({-5, 0.6f, 4}, {0.6f, 1.2f, 16});
    Wall({5, 0.6f, 4}, {0.6f, 1.2f, 16});
    // The side walls are centred on x = -5 and 5 and are 0.6 thick, so a width of 10.6 reaches
    // their outer faces and closes the corners.
    Wall({0, 0.6f, 12}, {10.6f, 1.2f, 0.6f});
    TestEntity& hero = Entity("Hero", {0, 0, -1}, 1000, "Player");
    hero.gameObject().SetTag("Player");
    hero.monster = false;
    Part(hero.root.Get(), "Body", engine::PrimitiveType::Capsule, {0, 0.5f, 0}, {0.62f, 0.5f, 0.62f}, 0x3A8FE8);
    hero.gameObject().AddComponent<engine::CapsuleCollider>().SetCenter({0, 0.6f, 0});
    // Kinematic, so physics does not push the hero out of its place in the picture.
    hero.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    hero.invincible = true;  // the picture keeps every shot

    // Reports a missing template by its id. EXPECT is used because the lambda returns a value,
    // which gtest's ASSERT macros do not allow.
    const auto shipped = [](int id) {
        const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/Bullet_" + std::to_string(id));
        EXPECT_NE(shot, nullptr) << id;
        return shot;
    };
    struct Volley {
        engine::Vector3 at;
        float yaw;  // 180: facing the hero
        unsigned color;
        const engine::GameObject* shot;
        std::vector<float> angles;
    };
    const engine::GameObject& drain = Restyled("Bullet_17", "Bullet_Drain",
                                               {{"type", "HealingBullet"},
                                                {"speed", 4},
                                                {"root", "Model"},
                                                {"trail", ""},
                                                {"layerMask", {"Player", "Obstacle", "Wall"}}});
    // Monsters on the left have yaws below 180 and those on the right above it, which turns each
    // of them inward. The eight rows use eight different projectile classes, which the count of
    // kinds further down relies on.
    const Volley volleys[] = {
        {{-3.8f, 0, 10}, 160, 0xD9534F, shipped(11), {80, 90, 100}},  // straight fan
        {{-1.6f, 0, 10.5f}, 180, 0x6CC24A, shipped(12), {75, 105}},   // weaving pair
        {{1.2f, 0, 10}, 180, 0xF0A030, shipped(13), {90}},            // lob
        {{3.6f, 0, 10}, 200, 0x8A54C9, shipped(14), {60, 120}},       // seekers
        {{-3.6f, 0, 6.5f}, 150, 0x4AB8C4, shipped(15), {90}},         // burst
        {{3.6f, 0, 6.5f}, 210, 0x58D23C, shipped(16), {90}},          // venom
        {{1.8f, 0, 8.0f}, 190, 0xC9A24A, shipped(18), {90}},          // boomerang
        {{-1.0f, 0, 8.2f}, 170, 0xB04AC9, &drain, {90}},              // draining shot
    };
    // Kept because the meteor below needs a shooter too; index 2 is the monster that lobs.
    std::vector<TestEntity*> shooters;
    for (const Volley& v : volleys) {
        TestEntity& shooter = Shooter(v.at, v.yaw, v.color);
        shooters.push_back(&shooter);
        for (float angle : v.angles) Fire(shooter, *v.shot, angle);
    }

    // a meteor halfway down over its mark, and a flame jet from a monster at the side
    const engine::GameObject* meteor = engine::Templates::Get("BulletPrefab/Bullet_Meteor");
    const engine::GameObject* mark = engine::Templates::Get("ParticlePrefab/Warning_Meteo");
    ASSERT_NE(meteor, nullptr);
    ASSERT_NE(mark, nullptr);
    // The mark shares the meteor's x and z and lies just above the floor, so the rock comes down
    // onto it.
    ObjectPool::Spawn(*mark, {2.6f, 0.1f, 2.5f}, engine::math::Identity(), std::string("Particles"));
    engine::GameObject& rock = ObjectPool::Spawn(*meteor, {2.6f, 9, 2.5f}, engine::math::Identity(), "Bullets");
    rock.GetComponent<MeteorBullet>()->Init(*shooters[2], 0, false, false);
    // World simulation space leaves emitted particles where they are instead of tying them to the
    // emitter. The life of 5 s is far longer than the half second run below, so the jet is still
    // burning in the picture.
    const engine::GameObject& flame = engine::Templates::Add("BulletPrefab/Bullet_Flame", nlohmann::json::parse(R"({
        "name": "Bullet_Flame", "layer": "Bullet",
        "components": [
          { "type": "ParticleSystem",
            "main": { "startLifetime": [0.5, 0.8], "startSpeed": [4, 6], "startSize": [0.25, 0.5], "loop": true,
                      "startColor": { "min": "#FF5A1F", "max": "#FFD24A" }, "playOnAwake": false,
                      "simulationSpace": "World" },
            "emission": { "rateOverTime": 90 },
            "shape": { "shape": "Cone", "angle": 12, "radius": 0.1 },
            "collision": { "enabled": true, "collidesWith": ["Player", "Wall"], "lifetimeLoss": 1 } },
          { "type": "FireBreathBullet", "lifeTime": 5 } ] })"));
    TestEntity& dragon = Shooter({-3.8f, 0, 2.5f}, 100, 0xE0663A);
    Fire(dragon, flame);

    // Half a second at 60 frames a second: long enough for the shots to spread out, short enough
    // that they are still flying.
    Frames(30);
    // every kind is out at once
    std::set<std::string> kinds;
    if (engine::Transform* bullets = ObjectPool::FindGroup("Bullets")) {
        for (engine::Transform* child : bullets->children()) {
            // Parked shots stay in the group as inactive children, so they must be skipped or a
            // finished shot would count as flying.
            if (!child->gameObject().activeSelf()) continue;
            const BulletBase* shot = child->gameObject().GetComponent<BulletBase>();
            ASSERT_NE(shot, nullptr);
            kinds.insert(shot->TypeName());
        }
    }
    // Eight volley kinds plus the meteor and the flame. The set folds the several shots of a fan
    // into one name, and the list of names is built only when the check fails.
    EXPECT_EQ(kinds.size(), 10u) << [&] {
        std::string names;
        for (const auto& k : kinds) names += k + " ";
        return names;
    }();
    EXPECT_FALSE(rock.GetComponent<MeteorBullet>()->HasLanded());

    const std::filesystem::path path =
        std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "combat" / "monster_projectiles.png";
    // ASSERT stops the test here if saving failed; file_size would throw on a missing file.
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    // A lower bound on the size catches an empty or nearly blank image, which would compress to
    // very little.
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
