#pragma once
// A whole run over the shipped data, for the run's tests: a fresh save, the shipped tables, maps and templates in
// a throw-away data folder, the progression managers started, the run manager built as the game builds it, and a
// test hero of our own (the run reaches its hero only through its entity). Helpers kill a room's waves and walk
// the hero through the open gate.

#include "ProgressionTestSupport.h"
#include "combat/CharacterControl.h"
#include "combat/CombatHooks.h"
#include "combat/EnemyBase.h"
#include "combat/TargetManager.h"
#include "core/AbilityClassRegistry.h"
#include "core/Config.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/ObjectPool.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "run/LevelManager.h"
#include "run/RoomControl.h"
#include "run/RoomData.h"
#include "run/RunHud.h"
#include "run/RunScene.h"
#include "run/RunScreens.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace run_test {

// The hero as the run spawns it, without its weapon: it stands where the test puts it and never fires, so a
// room's monsters live until the test kills them.
class TestHero : public CharacterControl {
public:
    [[nodiscard]] const engine::GameObject* GetBullet() const override { return nullptr; }

protected:
    void FixedUpdate() override {}
};

inline constexpr const char* heroTemplate = R"({
  "name": "Hero", "tag": "Player", "layer": "Player",
  "components": [
    {"type": "TestHero", "targetLayerMask": ["Enemy", "FlyEnemy"], "obstacleMask": ["Obstacle", "Wall"]},
    {"type": "CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.3, "height": 1.0},
    {"type": "Rigidbody", "isKinematic": true}
  ],
  "children": [{"name": "Model", "children": [
    {"name": "Body", "transform": {"position": [0, 0.5, 0], "scale": [0.6, 0.5, 0.6]},
     "components": [{"type": "MeshRenderer", "mesh": "Capsule", "material": {"shader": "Lit", "_TColor": "#3A8FE8"}}]}
  ]}]
})";

class RunTest : public testing_support::ProgressionTest {
protected:
    RunTest() {
        engine::Layers::ResetNames();
        engine::Physics::ResetLayerCollisions();
        engine::Random::InitState(20);
        CombatHooks::Clear();
        RunHud::Clear();
        RunScreens::Clear();
        LevelManager::showHomeScreens = nullptr;
        RegisterCoreUIComponents();
        RegisterEnemyComponents();
        engine::ComponentRegistry::Register<TestHero>("TestHero").Base<CharacterControl>();
        for (const char* folder : {"DataMap", "Templates", "Animators", "Skeletons"}) {
            std::filesystem::copy(std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / folder, data.Path() / folder,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directories(data.Path() / "Templates" / "CharacterPrefab");
        std::ofstream(data.Path() / "Templates" / "CharacterPrefab" / "Hero.json") << heroTemplate;
        // abilities as plain rows: the run only creates, installs and counts them
        for (const std::string_view name : AbilityClassRegistry::CatalogueNames()) {
            AbilityClassRegistry::Register(std::string(name), [] { return std::make_unique<Config::AbilityBase>(); });
        }
    }
    ~RunTest() override {
        ObjectPool::DestroyAll();
        engine::Templates::Clear();
        GameResource::Clear();
        AbilityClassRegistry::Clear();
        CombatHooks::Clear();
        RunHud::Clear();
        RunScreens::Clear();
        EnemyBase::spawnMonster = nullptr;
    }

    // The run spawns the shipped hero (which fires by itself) instead of the quiet one.
    void UseShippedHero() const {
        std::filesystem::copy_file(
            std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "Templates" / "CharacterPrefab" / "Hero.json",
            data.Path() / "Templates" / "CharacterPrefab" / "Hero.json",
            std::filesystem::copy_options::overwrite_existing);
    }

    // The tables, the asset lists, the managers and the run manager, on a save that passed the tutorial (or not).
    void StartGame(bool passedTutorial = true) {
        Start(true);
        User().isPassTutorial = passedTutorial;
        engine::Templates::Clear();
        GameResource::Init();
        BuildRun(scene);
        (void)TargetManager::Instance();
    }
    static LevelManager& Run() { return LevelManager::Instance(); }
    static Data::Battle& Battle() { return *GameData::Load<Data::Battle>(); }

    // The game started and the first room of chapter 1 entered just now, with the run's hero in it.
    void StartFirstRoom() {
        StartGame();
        Battle().selectChapter = 1;
        Run().currentRoomIndex = 1;
        Run().OnClickPlayButton(true, true);
        ASSERT_TRUE(Run().isPlaying);
        ASSERT_NE(Run().mainCharacter.Get(), nullptr);
    }

    void Frames(int count, float seconds = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }

    // Every monster and prop of the room dies, and so do the summons their deaths bring: a monster with a state
    // machine dies by it once its health is gone, a body without one is killed; then the deaths run to their end
    // (a death animation takes a second).
    void KillEveryWave() {
        for (int round = 0; round < 8 && !Run().listMonster.empty(); ++round) {
            const std::vector<engine::LifeRef<engine::GameObject>> monsters = Run().listMonster;
            for (const auto& held : monsters) {
                if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) monster->health = 0;
            }
            Frames(1);
            for (const auto& held : monsters) {
                auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr;
                if (monster && !monster->IsDead()) monster->Dead(true);
            }
            const auto listed = [&monsters] {
                return std::any_of(monsters.begin(), monsters.end(),
                                   [](const engine::LifeRef<engine::GameObject>& held) {
                                       const auto& room = Run().listMonster;
                                       return held && std::find(room.begin(), room.end(), held) != room.end();
                                   });
            };
            for (int i = 0; i < 120 && listed(); ++i) Frames(1);
        }
        Frames(2);
    }

    // Waits for the gate to open, then puts the hero in its trigger; true when the next room was built.
    bool WalkThroughGate() {
        const int room = Run().currentRoomIndex;
        for (int i = 0; i < 60 && Run().roomControl && !Run().roomControl->IsGateOpen(); ++i) Frames(1);
        RoomControl* control = Run().roomControl.Get();
        if (!control || !control->IsGateOpen()) return false;
        EntityBase* hero = Run().mainCharacter.Get();
        if (!hero) return false;
        hero->transform().SetPosition(control->gate->transform().position());
        for (int i = 0; i < 60 && Run().currentRoomIndex == room; ++i) Frames(1);  // through the HUD's fade
        return Run().currentRoomIndex == room + 1;
    }

    // The units the current room's map names, every wave.
    [[nodiscard]] std::vector<RoomData::UnitData> MapMonsters() const {
        std::vector<RoomData::UnitData> units;
        if (!Run().roomData) return units;
        for (const auto& wave : Run().roomData->listWaveData) {
            units.insert(units.end(), wave.listMonster.begin(), wave.listMonster.end());
        }
        return units;
    }
};

}  // namespace run_test
