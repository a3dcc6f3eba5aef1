#include "services/ServicesStartup.h"

#include "core/GameScene.h"
#include "core/StartupHooks.h"
#include "engine/core/Scene.h"
#include "services/AdsManager.h"
#include "services/GameNotification.h"
#include "services/SocialManager.h"
#include "services/TrackerController.h"

void BuildServices(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("TrackerController").AddComponent<Analytics::TrackerController>();
    (void)AdsManager::Instance();
    scene.CreateGameObject("SocialManager").AddComponent<SocialManager>();
}

void RegisterServicesStartup() {
    StartupHooks::Set(StartupStep::NotificationInit, [] { GameNotification::Init(); });
    AddSceneBuilder(BuildServices);
}
