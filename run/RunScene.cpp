#include "run/RunScene.h"

#include "combat/CombatHooks.h"
#include "combat/EntityBase.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/GameScene.h"
#include "core/LanguageKey.h"
#include "core/StartupHooks.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "run/LevelManager.h"
#include "run/RunComponents.h"
#include "run/ui/InGameMainScreen.h"
#include "run/ui/RunScreensScene.h"

#include <string>
#include <vector>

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
    run.coinTemplate = Asset("Collectibles", "Coin");
    run.itemTemplate = Asset("Collectibles", "ItemDrop");
    run.materialTemplate = Asset("Collectibles", "MaterialDrop");
    run.heartTemplate = Asset("Collectibles", "Heart");
    // drops rise and fall on their way to where they land
    run.itemFlyCurve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 0.0f}});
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
    CombatHooks::setHitEffect = [](const engine::GameObject* particle, int soundId) {
        if (LevelManager* run = LevelManager::Existing()) {
            run->onHitParticle = particle;
            run->onHitSoundId = soundId;
        }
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

// The HUD mid-run for the developer view: a chapter-1 run in its first mini-boss room with some coins and levels,
// the boss bar half down, a critical hit on a monster and an item's label beside it.
void ShowHudSample() {
    LevelManager& run = LevelManager::Instance();
    // a first launch's tutorial run gives way to the sample
    run.isPlaying = false;
    run.ClearAll();
    if (auto* user = GameData::Load<Data::User>()) user->isPassTutorial = true;
    if (auto* record = GameData::Load<Data::Battle>()) record->selectChapter = 1;
    run.currentRoomIndex = 5;
    run.OnClickPlayButton(true, false);
    InGameMainScreen* hud = PopupManager::Get<InGameMainScreen>();
    if (!run.isPlaying || !hud) return;
    run.UpdateCoinText(236);
    hud->ChangeLevel(4);
    hud->ChangeExp(0.6f);
    run.EnableSlider(false);
    hud->ChangeBossHp(1000, 540);
    // the number over the first monster, the label over the second (or beside the first)
    std::vector<EntityBase*> monsters;
    for (const auto& held : run.listMonster) {
        if (auto* monster = held ? held->GetComponent<EntityBase>() : nullptr) monsters.push_back(monster);
    }
    if (monsters.empty()) return;
    hud->CreateHPChange(monsters.front()->HealthBarAnchor(), 184, HitType::Critical);
    EntityBase* hero = run.mainCharacter.Get();
    hud->CreateItemText(monsters.back()->transform(), hero ? &hero->transform() : nullptr,
                        GameLanguage::LoadText("item_name_1"_key));
}

void AddDeveloperEntries() { DeveloperView::Add("InGameMainScreen", ShowHudSample); }

}  // namespace

void BuildRun(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    LevelManager& run = LevelManager::Instance();
    SetTemplates(run);
    FillCombatHooks();
    if (!LevelManager::showHomeScreens) LevelManager::showHomeScreens = ShowHomeBackdrop;
    // the HUD in the home layer, over the home backdrop that the room replaces during a run
    if (engine::RectTransform* home = UIRoot::Layer(UILayer::Home)) InGameMainScreen::Create(*home);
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
    AddDeveloperEntries();
    RegisterRunScreens();
}
