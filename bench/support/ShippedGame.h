#pragma once
// The shipped game as far as a run needs it, for the benchmarks of a room, a fight or a run. LoadShippedGame: the
// shipped data folder, an in-memory save, every component type, the save records, the tables and the asset lists (a
// table that does not load stops the benchmark). BuildRunScene: the managers a run reads and the run itself with
// its target manager. A benchmark changes the save between the two (a passed tutorial, a full inventory).

#include "combat/TargetManager.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameResource.h"
#include "enemies/EnemyComponents.h"
#include "engine/core/Scene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/setup/EngineSetup.h"
#include "progression/EquipManager.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"
#include "run/RunScene.h"

#include <cstdlib>

namespace bench_support {

inline void LoadShippedGame() {
    engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
    engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
    engine::EngineSetup::RegisterComponents();
    RegisterEnemyComponents();
    GameData::Init();
    GameConfig::Init();
    GameResource::Init();
    if (!GameConfig::IsInitialized()) std::abort();
}

inline void BuildRunScene(engine::Scene& scene) {
    scene.CreateGameObject("UserManager").AddComponent<UserManager>().Init();
    scene.CreateGameObject("TalentManager").AddComponent<TalentManager>().Init();
    scene.CreateGameObject("EquipManager").AddComponent<EquipManager>().Init();
    BuildRun(scene);
    (void)TargetManager::Instance();
}

}  // namespace bench_support
