// A room of chapter 1 fought to its end: its real monsters against a scripted hero that stands where the room put it
// and fires at the nearest monster, as the hero does while standing still, until the gate opens. Its shots are a
// straight-flying projectile of the shipped ones, looking for monsters (what it hits takes the shooter's damage). A
// picture of the fight in full swing goes to test-output/enemies/chapter1_fight.png.
#include "GlTestSupport.h"
#include "MonsterRoomTest.h"
#include "combat/EnemyBullet.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "run/RoomControl.h"

#include <filesystem>
#include <limits>
#include <string>

namespace {

class ChapterOneFightTest : public MonsterRoomTest {
protected:
    static constexpr float shotInterval = 0.4f;  // seconds between two of the hero's shots

    // The nearest monster the hero can aim at, or null.
    static EnemyBase* NearestTarget() {
        EnemyBase* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        const engine::Vector3 at = Hero().transform().position();
        for (const auto& held : Run().listMonster) {
            auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
            if (!monster || monster->IsDead() || !monster->isVisible) continue;
            const float distance = engine::math::Distance(at, monster->transform().position());
            if (distance < best) {
                best = distance;
                nearest = monster;
            }
        }
        return nearest;
    }
    // One shot from the hero's fire height at the monster.
    static void Fire(const engine::GameObject& shot, const EnemyBase& target) {
        const engine::Vector3 from = Hero().transform().position() + engine::Vector3(0, 0.5f, 0);
        const engine::Vector3 to = target.transform().position() - Hero().transform().position();
        const float yaw = engine::math::YawOf(to.x, to.z);
        engine::GameObject& bullet = ObjectPool::Spawn(shot, from, engine::math::Euler(0, yaw, 0), "Bullets");
        auto* flying = bullet.GetComponent<EnemyBullet>();
        flying->layerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy", "Obstacle", "Wall"});  // this copy's
        flying->Init(Hero(), 0, false, false);
    }
    // The room from the game's camera angle, when this machine can render.
    void WritePicture() {
        std::string why;
        if (!engine::test::UseGl(scene, why)) return;
        scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
        engine::GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 11, -6.5f});
        eye.transform().SetEulerAngles({62, 0, 0});
        eye.AddComponent<engine::Camera>();
        std::filesystem::create_directories(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "enemies");
        engine::test::WritePicture(scene, "enemies/chapter1_fight");
    }
};

// The first three rooms, each fought until its gate opens and then left through it.
TEST_F(ChapterOneFightTest, RoomsAreFoughtToTheirEnd) {
    engine::EngineSetup::SetUpScene(scene);
    StartGame();
    Battle().selectChapter = 1;
    Run().OnClickPlayButton(true, true);
    Hero().health = 100000;
    Hero().stats.damageBullet.baseValue = 60;
    const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/Bullet_11");
    ASSERT_NE(shot, nullptr);

    for (int room = 1; room <= 3; ++room) {
        ASSERT_TRUE(WalkThroughGate()) << "into room " << room;
        ASSERT_FALSE(Run().listMonster.empty()) << "room " << room;
        for (const auto& held : Run().listMonster) {
            EXPECT_NE(held->GetComponent<Monster>(), nullptr) << held->name << " fights with a species of its own";
        }
        const float start = engine::Time::time();
        float nextShot = 0;
        bool pictured = room != 2;
        const bool cleared = Within(90, [&] {
            if (engine::Time::time() >= nextShot) {
                if (EnemyBase* target = NearestTarget()) Fire(*shot, *target);
                nextShot = engine::Time::time() + shotInterval;
            }
            if (!pictured && engine::Time::time() > start + 2.5f) {
                pictured = true;
                WritePicture();
            }
            return Run().roomControl->IsGateOpen();
        });
        EXPECT_TRUE(cleared) << "room " << room << ": " << Run().listMonster.size() << " still stand";
    }
    EXPECT_LT(Hero().health, 100000) << "the rooms fought back";
}

}  // namespace
