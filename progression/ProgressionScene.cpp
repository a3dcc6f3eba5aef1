#include "progression/ProgressionScene.h"

#include "core/GameHooks.h"
#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "engine/core/Scene.h"
#include "progression/EquipManager.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

void BuildProgression(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("UserManager").AddComponent<UserManager>();
    scene.CreateGameObject("TalentManager").AddComponent<TalentManager>();
    scene.CreateGameObject("EquipManager").AddComponent<EquipManager>();
}

void RegisterProgression() {
    AddSceneBuilder(BuildProgression);
    StartupHooks::Set(StartupStep::UserManagerInit, [] { UserManager::Instance().Init(); });
    StartupHooks::Set(StartupStep::TalentManagerInit, [] { TalentManager::Instance().Init(); });
    StartupHooks::Set(StartupStep::EquipManagerInit, [] { EquipManager::Instance().Init(); });
    GameHooks::gems = [] { return UserManager::Instance().GemData(); };
    GameHooks::changeGems = [](int change) {
        UserManager& user = UserManager::Instance();
        if (user.GemData(change)) user.GemModifier(change);
    };
}
