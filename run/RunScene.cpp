#include "run/RunScene.h"

#include "combat/CombatHooks.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "core/ui/UIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "run/LevelManager.h"
#include "run/RunComponents.h"
#include "run/ui/RunScreensScene.h"

#include <string>

namespace {

const engine::GameObject* Asset(std::string_view list, const std::string& name) {
    return GameResource::Get(list).GetResource<engine::GameObject>(name);
}

// The templates the run manager's scene instance carries: the hero, the intro room of each chapter (the later
// chapters' intro holds the magician, so it is a deeper room), the tutorial rooms and their monster.
void SetTemplates(LevelManager& run) {
    run.heroTemplate = Asset("CharacterPrefab", "Hero");
    run.roomZero.clear();
    for (int chapter = 1; chapter <= 17; ++chapter) {
        run.roomZero.push_back(Asset("RoomPrefab", GameMaster::GetRoomModelName(chapter, chapter < 2 ? 15 : 21)));
    }
    const engine::GameObject* tutorialRoom = Asset("RoomPrefab", GameMaster::GetRoomModelName(1, 15));
    run.listTutorialRooms.assign(3, tutorialRoom);
    run.tutorialMonster = Asset("MonsterPrefab", "101");
}

void FillCombatHooks() {
    CombatHooks::listMonster = []() -> std::span<const engine::LifeRef<engine::GameObject>> {
        const LevelManager* run = LevelManager::Existing();
        if (!run) return {};
        return run->listMonster;
    };
    CombatHooks::hitSoundId = [] {
        const LevelManager* run = LevelManager::Existing();
        return run ? run->onHitSoundId : CombatHooks::startHitSoundId;
    };
    CombatHooks::hitParticle = []() -> const engine::GameObject* {
        const LevelManager* run = LevelManager::Existing();
        return run ? run->onHitParticle : nullptr;
    };
    CombatHooks::hitElement = []() -> const engine::GameObject* {
        const LevelManager* run = LevelManager::Existing();
        return run ? run->onHitElement : nullptr;
    };
    CombatHooks::isPlaying = [] {
        const LevelManager* run = LevelManager::Existing();
        return run && run->isPlaying;
    };
    CombatHooks::godMode = [] {
        const LevelManager* run = LevelManager::Existing();
        return run && run->godMode;
    };
}

}  // namespace

void BuildRun(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    LevelManager& run = LevelManager::Instance();
    SetTemplates(run);
    FillCombatHooks();
    if (!LevelManager::showHomeScreens) LevelManager::showHomeScreens = ShowHomeBackdrop;
}

void ShowHomeBackdrop(bool shown) {
    engine::Transform* home = UIRoot::Layer(UILayer::Home);
    if (engine::Transform* backdrop = home ? home->Find("HomeBackground") : nullptr) {
        backdrop->gameObject().SetActive(shown);
    }
}

void RegisterRun() {
    RegisterRunComponents();
    AddSceneBuilder(BuildRun);
    StartupHooks::Set(StartupStep::LevelManagerInit, [] { LevelManager::Instance().Init(); });
    RegisterRunScreens();
}
