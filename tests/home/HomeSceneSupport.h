#pragma once
// The home screen in a scene of its own over the shipped data: the screen framework, the progression pages and
// screens, the reward card and popup and the home screen with its shop and chest opening screen, built as the game
// builds them, with the managers started in the launcher's order on a fresh in-memory save.

#include "ProgressionSceneSupport.h"
#include "core/DataSave.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIRoot.h"
#include "engine/platform/KeyValueStore.h"
#include "home/HomeScene.h"
#include "home/MainScrollRect.h"
#include "home/MainUIScreen.h"
#include "home/OpenBoxUIScreen.h"
#include "home/ShopManager.h"
#include "run/BattleManager.h"

#include <string>

namespace testing_support {

class HomeSceneTest : public ProgressionSceneTest {
protected:
    HomeSceneTest() { RegisterHome(); }

    // Builds everything, starts the managers and the shop; `tutorialDone` unlocks every page.
    void StartHome(bool tutorialDone = true, bool fresh = false) {
        if (tutorialDone) {
            Data::Tutorial& tutorial = *GameData::Load<Data::Tutorial>();
            tutorial.unlockEquip = tutorial.unlockTalent = true;
            tutorial.tutorialChest = tutorial.tutorialEquip = tutorial.tutorialTalent = true;
        }
        Start(10, fresh);
        if (withBattlePage) {
            // as the run's screens build it before the home screen, which hosts it as its middle page
            if (engine::RectTransform* layer = UIRoot::Layer(UILayer::Home)) BattleManager::Create(*layer);
        }
        BuildHome(scene);
        ShopManager::Instance().Init();
        Frames(2);
    }

    // The run's battle page in the pager, as the game has it (StartHome builds it when set).
    bool withBattlePage = false;

    [[nodiscard]] static MainUIScreen& Home() { return *scene_home(); }
    [[nodiscard]] static OpenBoxUIScreen& Box() { return *PopupManager::Get<OpenBoxUIScreen>(); }
    [[nodiscard]] static ShopManager& Shop() { return ShopManager::Instance(); }
    static Data::Shop& ShopData() { return *GameData::Load<Data::Shop>(); }

    // The record as the store holds it now: what a kill right now would leave.
    template <class T>
    static T Stored() {
        T stored;
        std::string error;
        const std::string key = GameData::KeyOf(typeid(T));
        EXPECT_TRUE(RecordJson::Read(engine::KeyValueStore::Default().GetString(key), stored, error)) << error;
        return stored;
    }
    // Whether a widget or an object shows.
    static bool Shown(const engine::Component* widget) { return widget && widget->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

private:
    static MainUIScreen* scene_home() { return PopupManager::Get<MainUIScreen>(); }
};

}  // namespace testing_support
