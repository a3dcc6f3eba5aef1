#pragma once
// A boss in its own hall: the run started on the boss's chapter straight in the chapter's last room, with the HUD,
// so the map brings the boss in as a real run does; the hero is a scripted one that stands still and shoots at the
// boss (as the hero does while standing) once the test lets it. What each boss does is read from the names its
// species table gives its states, frame by frame.

#include "GlTestSupport.h"
#include "MonsterRoomTest.h"
#include "combat/EnemyBullet.h"
#include "combat/HPSliderBase.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "core/ui/UISlider.h"
#include "core/ui/UIText.h"
#include "enemies/monsters/Boss.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/setup/EngineSetup.h"
#include "run/ui/InGameMainScreen.h"

#include <filesystem>
#include <string>
#include <vector>

class BossHallTest : public MonsterRoomTest {
protected:
    ~BossHallTest() override { GameLanguage::Reset(); }

    // The chapter's boss hall with its map's monsters; the boss of the map, or null.
    Boss* EnterBossHall(int chapter) {
        std::filesystem::copy(std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "Language", data.Path() / "Language",
                              std::filesystem::copy_options::recursive);
        engine::EngineSetup::SetUpScene(scene);
        BuildScreenFramework(scene);
        StartGame();
        GameLanguage::Init();
        Battle().selectChapter = chapter;
        const Config::Stage* stage = GameConfig::GetStage(chapter);
        if (!stage) return nullptr;
        Run().currentRoomIndex = static_cast<int>(stage->listData.size());  // the last room is the boss's
        Run().OnClickPlayButton(true, true);
        Hero().health = 1e7f;
        for (const auto& held : Run().listMonster) {
            if (auto* boss = held ? held->GetComponent<Boss>() : nullptr) return boss;
        }
        return nullptr;
    }

    [[nodiscard]] static InGameMainScreen* Hud() { return PopupManager::Get<InGameMainScreen>(); }
    [[nodiscard]] static bool BossBarShown() {
        const InGameMainScreen* hud = Hud();
        return hud && hud->sliderBoss && hud->sliderBoss->gameObject().activeInHierarchy() && hud->sliderExp &&
               !hud->sliderExp->gameObject().activeInHierarchy();
    }
    [[nodiscard]] static float BossBarFill() {
        const InGameMainScreen* hud = Hud();
        return hud && hud->sliderBoss ? hud->sliderBoss->fillBarHealth->value() : -1.0f;
    }

    // Frames until `done` holds (at most `seconds`), noting every named state the boss enters; whether it held.
    template <class F>
    bool Watch(Boss& boss, float seconds, F&& done) {
        return Within(seconds, [&] {
            const std::string now(boss.CurrentStateName());
            if (!now.empty() && (entered.empty() || entered.back() != now)) entered.push_back(now);
            return done();
        });
    }
    // The states entered so far that are not rest or walk: the attacks, in order.
    [[nodiscard]] std::vector<std::string> Attacks(const std::vector<std::string>& notAttacks) const {
        std::vector<std::string> attacks;
        for (const std::string& name : entered) {
            if (std::find(notAttacks.begin(), notAttacks.end(), name) == notAttacks.end()) attacks.push_back(name);
        }
        return attacks;
    }

    // One of the hero's shots from its fire height at the monster: a straight-flying projectile of the shipped
    // ones that looks for monsters and deals the hero's damage.
    static void Fire(const EnemyBase& target) {
        const engine::GameObject* shot = engine::Templates::Get("BulletPrefab/Bullet_11");
        ASSERT_NE(shot, nullptr);
        const engine::Vector3 from = Hero().transform().position() + engine::Vector3(0, 0.5f, 0);
        const engine::Vector3 to = target.transform().position() - Hero().transform().position();
        const float yaw = engine::math::YawOf(to.x, to.z);
        engine::GameObject& bullet = ObjectPool::Spawn(*shot, from, engine::math::Euler(0, yaw, 0), "Bullets");
        auto* flying = bullet.GetComponent<EnemyBullet>();
        flying->layerMask = engine::Layers::GetMask({"Enemy", "FlyEnemy", "Wall"});  // this copy's
        flying->Init(Hero(), 0, false, false);
    }

    // The hall from the game's camera angle over the boss, with the HUD, as "enemies/bosses/<name>.png" (when this
    // machine can render).
    void WritePicture(const std::string& name, const EnemyBase& boss) {
        std::string why;
        if (!engine::test::UseGl(scene, why)) return;
        scene.GetSystem<engine::RenderSystem>().SetScreenSize(720, 1280);
        engine::GameObject& eye = scene.CreateGameObject("Main Camera");
        eye.SetTag("MainCamera");
        const engine::Vector3 at = boss.transform().position();
        eye.transform().SetPosition({0, 10, at.z - 5.5f});
        eye.transform().SetEulerAngles({62, 0, 0});
        eye.AddComponent<engine::Camera>();
        std::filesystem::create_directories(std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "enemies" / "bosses");
        engine::test::WritePicture(scene, "enemies/bosses/" + name);
    }

    std::vector<std::string> entered;  // the boss's named states, in the order entered
};
