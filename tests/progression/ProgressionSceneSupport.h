#pragma once
// The progression screens in a scene of their own over the shipped data: the screen framework, every progression
// screen and the reward popup, built as the game builds them, with the managers started in the launcher's order on
// a fresh in-memory save. Taps go through the UI's event system.

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameHooks.h"
#include "core/GameLanguage.h"
#include "core/GameResource.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIRoot.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/EquipManager.h"
#include "progression/ProgressionHooks.h"
#include "progression/ProgressionScene.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"

#include <filesystem>
#include <memory>

namespace testing_support {

class ProgressionSceneTest : public StartupTest {
protected:
    ProgressionSceneTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        GameHooks::Clear();
        ProgressionHooks::Clear();
        RegisterCoreComponents();
        RegisterCoreUIComponents();
        RegisterProgression();
        RegisterRewardScreens();
        engine::Resources::SetDataDir(FoundationDataDir());
        GameData::Init();
        GameConfig::Init();
        GameResource::Init();
        GameLanguage::Init();
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    }
    ~ProgressionSceneTest() override {
        DeveloperView::Clear();
        GameHooks::Clear();
        ProgressionHooks::Clear();
        GameConfig::Clear();
        GameResource::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    // Builds the screens and starts the managers; the save is a returning player's at `accountLevel` unless
    // `fresh`.
    void Start(int accountLevel = 10, bool fresh = false) {
        Data::User& user = *GameData::Load<Data::User>();
        if (!fresh) {
            user.userStatus = 1;
            user.level = accountLevel;
            if (GameData::Load<Data::Hero>()->id == 0) GameData::Load<Data::Hero>()->SetDefaultHero(1);
        }
        BuildScreenFramework(scene);
        BuildProgression(scene);
        BuildRewardScreens(scene);
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        input = std::make_unique<engine::UIInputDriver>(scene, *UIRoot::Current()->GetComponent<engine::Canvas>());
        Frames(1);
    }

    // A tap at the centre of a widget, as the player would tap it.
    void TapOn(const engine::Component& widget) {
        Frames(1);
        const engine::RectTransform* rect = engine::RectTransform::Of(widget);
        ASSERT_NE(rect, nullptr);
        const engine::Vector3 centre = rect->position();
        input->Tap({centre.x, centre.y});
        Frames(1);
    }

    static Data::User& User() { return *GameData::Load<Data::User>(); }
    static Data::Equip& Equip() { return *GameData::Load<Data::Equip>(); }
    static Data::Hero& Hero() { return *GameData::Load<Data::Hero>(); }
    static Data::Talent& Talent() { return *GameData::Load<Data::Talent>(); }
    static EquipManager& Inventory() { return EquipManager::Instance(); }

    std::filesystem::path previousData;
    std::unique_ptr<engine::UIInputDriver> input;
};

}  // namespace testing_support
