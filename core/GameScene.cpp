#include "core/GameScene.h"

#include "core/GameConfig.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/StartupHooks.h"

#include "engine/core/Scene.h"

#include <vector>

namespace {
std::vector<std::function<void(engine::Scene&)>> builders;
}

void RegisterCoreStartup() {
    StartupHooks::Set(StartupStep::ConfigInit, [] { GameConfig::Init(); });
}

void BuildGameScene(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("GameLauncher").AddComponent<GameLauncher>();
    if (GameLauncher::HasStartupFailed()) return;
    scene.CreateGameObject("GameNetwork").AddComponent<GameNetwork>();
    for (const auto& builder : builders) builder(scene);
}

void AddSceneBuilder(std::function<void(engine::Scene&)> builder) { builders.push_back(std::move(builder)); }

void ClearSceneBuilders() { builders.clear(); }
