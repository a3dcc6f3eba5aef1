#pragma once
// The run's screens over a whole run of the shipped data: the run of RunTest, the foundation's dialogs, the
// progression screens the run's screens open (energy, currency bar, fly-in) and the run's screens built as the
// game builds them. Taps go through the UI's event system.

#include "RunTestSupport.h"
#include "core/GameUpdate.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIRoot.h"
#include "engine/services/DesktopAdvertSdk.h"
#include "engine/services/ServiceBackends.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/EnergyUIPopup.h"
#include "progression/TweenUIManager.h"
#include "run/BattleManager.h"
#include "run/ui/AbilityUIScreen.h"
#include "run/ui/RunScreensScene.h"

#include <functional>
#include <memory>

namespace run_test {

class RunScreensTest : public RunTest {
protected:
    RunScreensTest() { RegisterRewardScreens(); }  // the reward card's components
    ~RunScreensTest() override {
        BattleManager::initChapterScreens = nullptr;
        BattleManager::openChapterPicker = nullptr;
        BattleManager::openChapterRewards = nullptr;
        GameUpdate::isPause = false;
        engine::ServiceBackends::Reset();
    }

    // Rewarded videos watched at once (Instant) or never available (Off).
    static void Adverts(engine::AdvertMode mode) {
        engine::ServiceBackends::SetAdverts(
            std::make_shared<engine::DesktopAdvertSdk>(engine::DesktopAdvertSdk::Options{mode, 0}));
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

    // Every screen and a chapter-1 run in its intro room, with its hero.
    void StartRun() {
        StartScreens();
        Battle().selectChapter = 1;
        Run().OnClickPlayButton(false, false);
        ASSERT_TRUE(Run().isPlaying);
        ASSERT_TRUE(Run().mainCharacter.IsSpawned());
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

    // Frames of 1/60 s until `done` holds, at most `seconds` of them; whether it held.
    bool FramesUntil(const std::function<bool()>& done, float seconds = 5) {
        for (float t = 0; t < seconds && !done(); t += 1.0f / 60) Frames(1);
        return done();
    }

    // When a level-up has opened the ability choice (within `seconds`), the player lets the reels rest and taps the
    // first offer; the id taken, or 0 when no choice opened.
    int AnswerAbilityChoice(float seconds = 0) {
        AbilityUIScreen* choice = PopupManager::Get<AbilityUIScreen>();
        if (!choice || !FramesUntil([choice] { return choice->IsOpen(); }, seconds)) return 0;
        if (!FramesUntil([choice] { return !choice->spinning; })) return 0;
        const int offered = choice->listAbilityID.empty() ? 0 : choice->listAbilityID.front();
        TapOn(*choice->listAbilityButton.front());
        return offered;
    }

    std::unique_ptr<engine::UIInputDriver> input;
};

}  // namespace run_test
