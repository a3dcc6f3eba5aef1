// Player progression at a full inventory: 200 owned items (6 equipped, 80 of them rings) and every material.
//   BM_EquipStatSums: the equipment's sum of every stat id (1 to 43), as the run reads them when it spawns the hero.
//   BM_OpenEquipmentPage: the equipment page drawn afresh (equipped cards, materials, totals) and shown: layout and
//   draw list of the whole UI.
//   BM_OpenRingSlotDetail: the slot detail of a ring slot opened over it, listing every ring: layout and draw list.

#include "core/CoreComponents.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameLanguage.h"
#include "core/GameResource.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/EquipInfoUIScreen.h"
#include "progression/EquipManager.h"
#include "progression/EquipmentUIScreen.h"
#include "progression/ProgressionScene.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int ownedItems = 200;

// The game's UI with the managers started on an in-memory save holding the full inventory.
struct FullInventory {
    engine::Scene scene;

    FullInventory() {
        const engine::Debug::ScopedSilence quiet;
        engine::Time::Reset();
        engine::Resources::SetDataDir(STILLSHOT_SOURCE_DATA_DIR);
        engine::KeyValueStore::SetDefault(engine::KeyValueStore::OpenInMemory());
        RegisterCoreComponents();
        RegisterCoreUIComponents();
        RegisterProgression();
        RegisterRewardScreens();
        GameData::Init();
        GameConfig::Init();
        GameResource::Init();
        GameLanguage::Init();
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});

        Data::User& user = *GameData::Load<Data::User>();
        user.userStatus = 1;
        user.level = 30;
        GameData::Load<Data::Hero>()->SetDefaultHero(1);
        Data::Equip& equip = *GameData::Load<Data::Equip>();
        // equipped: the Epic bow, armour, two rings, gloves, boots; then the bag, every look and quality in turn
        equip.listItem = {{4, 20, 0}, {28, 18, 1}, {58, 15, 2}, {64, 12, 3}, {88, 10, 4}, {112, 9, 5}};
        for (int i = 0; static_cast<int>(equip.listItem.size()) < ownedItems; ++i) {
            const int id = i % 5 < 2 ? 55 + i % 30 : 1 + (i * 7) % 132;  // two in five are rings
            equip.listItem.push_back({id, 1 + i % 9, -1});
        }
        equip.listMaterial = {{1, 40}, {2, 35}, {3, 60}, {4, 12}, {5, 18}, {6, 90}};

        BuildScreenFramework(scene);
        BuildProgression(scene);
        BuildRewardScreens(scene);
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        scene.Frame(1.0f / 60);
    }
    engine::UISystem& UI() { return scene.GetSystem<engine::UISystem>(); }
};

void BM_EquipStatSums(benchmark::State& state) {
    FullInventory game;
    const EquipManager& inventory = EquipManager::Instance();
    for (auto _ : state) {
        int total = 0;
        for (int stat = 1; stat <= 43; ++stat) total += inventory.GetEquipStatValue(stat);
        benchmark::DoNotOptimize(total);
    }
    state.counters["items"] = static_cast<double>(inventory.equipData->listItem.size());
}
BENCHMARK(BM_EquipStatSums)->Unit(benchmark::kMicrosecond);

void BM_OpenEquipmentPage(benchmark::State& state) {
    FullInventory game;
    EquipManager& inventory = EquipManager::Instance();
    EquipmentUIScreen& page = *inventory.equipmentUIScreen.Get();
    for (auto _ : state) {
        page.gameObject().SetActive(false);
        page.UpdateEquippedUI();
        page.UpdateMaterialUI();
        inventory.UpdateAttribute();
        page.gameObject().SetActive(true);
        game.UI().Update();
        benchmark::DoNotOptimize(game.UI().drawList().vertices().data());
    }
}
BENCHMARK(BM_OpenEquipmentPage)->Unit(benchmark::kMillisecond);

void BM_OpenRingSlotDetail(benchmark::State& state) {
    FullInventory game;
    EquipManager::Instance().equipmentUIScreen.Get()->gameObject().SetActive(true);
    EquipInfoUIScreen& detail = *PopupManager::Get<EquipInfoUIScreen>();
    for (auto _ : state) {
        detail.InitUI(2);
        game.UI().Update();
        benchmark::DoNotOptimize(game.UI().drawList().vertices().data());
        detail.Close();
    }
    state.counters["cards"] = static_cast<double>(EquipInfoUIScreen::Candidates(2).size());
}
BENCHMARK(BM_OpenRingSlotDetail)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
