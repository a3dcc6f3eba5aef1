#pragma once
// The run's screens over a whole run of the shipped data: the run of RunTest, the foundation's dialogs, the
// progression screens the run's screens open (energy, currency bar, fly-in) and the run's screens built as the
// game builds them. Taps go through the UI's event system.

#include "RunTestSupport.h"
#include "core/GameUpdate.h"
#include "core/ui/UIRoot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/EnergyUIPopup.h"
#include "progression/TweenUIManager.h"
#include "run/BattleManager.h"
#include "run/ui/RunScreensScene.h"

#include <memory>

namespace run_test {

class RunScreensTest : public RunTest {
protected:
    ~RunScreensTest() override {
        BattleManager::initChapterScreens = nullptr;
        BattleManager::openChapterPicker = nullptr;
        BattleManager::openChapterRewards = nullptr;
        GameUpdate::isPause = false;
    }

    // The run and every screen; the save is a returning player's that passed the tutorial.
    void StartScreens() {
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        StartGame();
        BuildDialogs();
        engine::RectTransform* home = UIRoot::Layer(UILayer::Home);
        engine::RectTransform* popups = UIRoot::Layer(UILayer::Popups);
        engine::RectTransform* top = UIRoot::Layer(UILayer::Top);
        ASSERT_TRUE(home && popups && top);
        CurrencyUIPanel::Create(*home).Close();
        EnergyUIPopup::Create(*popups);
        TweenUIManager::Create(*top);
        BuildRunScreens(scene);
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

    std::unique_ptr<engine::UIInputDriver> input;
};

}  // namespace run_test
