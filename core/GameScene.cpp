/*
 * Stores core's start-up work in the StartupHooks slots and builds the scene from the launcher
 * outwards. RegisterCoreStartup mostly sets callbacks, so it has to run before BuildGameScene
 * creates the launcher. The builder list outlives a build: a later build runs the same builders
 * again, until ClearSceneBuilders empties it.
 */
#include "core/GameScene.h"

#include "core/AudioManager.h"
#include "core/GameConfig.h"
#include "core/GameLanguage.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/GameResource.h"
#include "core/SettingManager.h"
#include "core/StartupHooks.h"
#include "engine/core/Scene.h"

#include <vector>

namespace {
std::vector<std::function<void(engine::Scene&)>> builders;
}

void RegisterCoreStartup() {
    StartupHooks::Set(StartupStep::ConfigInit, [] { GameConfig::Init(); });
    // the asset lists, with the one core's screens draw from, the audio list and the mixer
    GameResource::RequireList("CommonUI");
    StartupHooks::Set(StartupStep::ResourceInit, [] {
        GameResource::Init();
        (void)AudioManager::ReadAudioList();
        (void)AudioManager::ReadMixer();
    });
    StartupHooks::Set(StartupStep::LanguageInit, [] { GameLanguage::Init(); });
    StartupHooks::Set(StartupStep::SettingManagerInit, [] { SettingManager::Instance().Init(); });
    StartupHooks::SetPlayMusic([](const std::string& id, bool loop) { AudioManager::Instance().PlayMusic(id, loop); });
}

void BuildGameScene(engine::Scene& scene) {
    engine::Scene::SetCurrent(&scene);
    scene.CreateGameObject("GameLauncher").AddComponent<GameLauncher>();
    // Read right after the launcher is added, since its creation step has set the outcome by then.
    if (GameLauncher::HasStartupFailed()) return;
    scene.CreateGameObject("GameNetwork").AddComponent<GameNetwork>();
    // A builder must not add another one here: push_back can move the vector's elements under this
    // loop.
    for (const auto& builder : builders) builder(scene);
}

void AddSceneBuilder(std::function<void(engine::Scene&)> builder) { builders.push_back(std::move(builder)); }

void ClearSceneBuilders() { builders.clear(); }
