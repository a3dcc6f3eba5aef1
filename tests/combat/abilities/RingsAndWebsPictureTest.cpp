// A picture of the hero with three element rings and the shield around it, standing beside a web and a toxic web,
// while a spider's web shot flies at it: written to test-output/combat/rings_and_webs.png.
#include "GlTestSupport.h"
#include "HeroTestSupport.h"
#include "PictureParts.h"
#include "combat/Web.h"
#include "combat/WebBullet.h"
#include "combat/abilities/AbilityCatalogue.h"
#include "core/GameConfig.h"
#include "core/GameMaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/setup/EngineSetup.h"

#include <filesystem>

namespace {

using combat_test::HeroTest;
using combat_test::TestHero;

// Builds a small scene by hand, lets it run for a moment and saves one rendered frame. The
// constructor sets up the scene, registers the ability classes and loads the config, so the test
// body can create abilities by id; the destructor clears the config again for the tests that
// follow. The checks cover the state the picture depends on and the size of the saved file, while
// the look itself is left to a person's eye.
class RingsAndWebsPictureTest : public HeroTest {
protected:
    RingsAndWebsPictureTest() {
        engine::EngineSetup::SetUpScene(scene);
        AbilityCatalogue::Register();
        GameConfig::Init();
    }
    ~RingsAndWebsPictureTest() override { GameConfig::Clear(); }

    engine::GameObject& Part(engine::Transform* parent, const char* name, engine::PrimitiveType mesh,
                             engine::Vector3 at, engine::Vector3 size, unsigned color) {
        return combat_test::Part(scene, parent, name, mesh, at, size, color);
    }
};

TEST_F(RingsAndWebsPictureTest, TheHeroInItsRingsBesideTwoWebsUnderAWebShot) {
    STILLSHOT_REQUIRE_GL(scene);
    scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
    engine::GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 11, -4.5f});
    // From height 11 a tilt of 65 degrees meets the floor about 11 / tan(65°) = 5.1 ahead, near z
    // = 0.6, so the hero at the origin sits close to the middle of the view.
    eye.transform().SetEulerAngles({65, 0, 0});
    eye.AddComponent<engine::Camera>().backgroundColor = combat_test::Hex(0x2B3245);
    Part(nullptr, "Floor", engine::PrimitiveType::Plane, {0, 0, 2}, {0.8f, 1, 1.2f}, 0xD3DCBE);

    // the hero in its rings
    TestHero& hero = Hero({0, 0, 0});
    hero.invincible = true;
    hero.rotateContainer = &scene.CreateGameObject("RotateContainer", &hero.transform()).transform();
    Part(hero.root.Get(), "Body", engine::PrimitiveType::Capsule, {0, 0.5f, 0}, {0.62f, 0.5f, 0.62f}, 0x3A8FE8);
    // Creation by id relies on the registration and the config load done in the fixture's
    // constructor.
    for (const int id : {62, 63, 64, 66}) hero.InstallAbility(GameMaster::CreateInstanceAbilityClass(id));
    // Each of the four ids has to add one entry here; with fewer, the picture would lack a ring or
    // the shield.
    ASSERT_EQ(hero.listAbilityRotate.size(), 4u);

    // two webs, and a spider's shot at where the hero stands
    const engine::GameObject* web = engine::Templates::Get("ParticlePrefab/Web");
    const engine::GameObject* toxic = engine::Templates::Get("ParticlePrefab/WebToxic");
    const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/Bullet_Web");
    // Stops the test before a missing template is dereferenced below.
    ASSERT_TRUE(web && toxic && shot);
    // The height of 0.02 lifts the web just clear of the floor plane at 0, so the two surfaces do
    // not fight for the same depth.
    Web::Lay(*web, {-2.2f, 0.02f, 3});
    Web::Lay(*toxic, {2.2f, 0.02f, 2.5f});
    combat_test::TestEntity& spider = Entity("Spider", {0, 0, 7}, 500, "Enemy");
    Part(spider.root.Get(), "Body", engine::PrimitiveType::Sphere, {0, 0.35f, 0}, {0.9f, 0.6f, 0.9f}, 0x4A3A2A);
    // Starts 0.4 in front of the spider at z = 7; the half turn about y points it down the z axis,
    // towards the hero.
    engine::GameObject& flying = ObjectPool::Spawn(*shot, {0, 0.5f, 6.6f}, engine::math::Euler(0, 180, 0), "Bullets");
    flying.GetComponent<WebBullet>()->Init(spider, 0, false, false);

    // Short enough that the shot is still in flight when the frame is saved, which the next check
    // confirms.
    Seconds(0.4f);
    EXPECT_TRUE(flying.activeSelf());
    const std::filesystem::path path =
        std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "combat" / "rings_and_webs.png";
    ASSERT_TRUE(engine::SaveScreenshot(scene, 720, 1280, path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

}  // namespace
