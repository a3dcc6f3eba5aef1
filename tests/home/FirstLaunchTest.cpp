// A new player's first launch in the whole game scene: the tutorial run starts at once, a death there is answered
// through the revive offer and the lose screen's own buttons, and the way home gives the home tutorial's first
// step with the home screen and its currency bar back.

#include "PictureTestSupport.h"
#include "app/WholeGame.h"
#include "combat/CharacterControl.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIRoot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputDriver.h"
#include "home/MainUIScreen.h"
#include "home/RewardUIPopup.h"
#include "progression/CurrencyUIPanel.h"
#include "run/LevelManager.h"
#include "run/ui/InGameLoseScreen.h"
#include "run/ui/ReviveUIPopup.h"

#include <functional>
#include <memory>

namespace {

class FirstLaunchTest : public testing_support::PictureTest {
protected:
    FirstLaunchTest() { app::RegisterWholeGame(app::PlatformServices::None); }

    // Frames of 1/60 s until `done` holds, at most `seconds` of them; whether it held.
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 1.0f / 60) Frames(1);
        return done();
    }
    // A tap at the centre of a widget, as the player would tap it.
    void TapOn(const engine::Component& widget) {
        if (!input)
            input = std::make_unique<engine::UIInputDriver>(scene, *UIRoot::Current()->GetComponent<engine::Canvas>());
        Frames(1);
        const engine::Vector3 centre = engine::RectTransform::Of(widget)->position();
        input->Tap({centre.x, centre.y});
        Frames(1);
    }

    std::unique_ptr<engine::UIInputDriver> input;
};

TEST_F(FirstLaunchTest, TheTutorialRunEndsAtHomeWithTheTutorialsFirstStep) {
    ASSERT_TRUE(StartInLanguage({"en_US.UTF-8", "en"}));
    LevelManager& run = LevelManager::Instance();
    ASSERT_TRUE(FramesUntil([&run] { return run.isPlaying; }, 5)) << "the tutorial run starts after the splash";
    EXPECT_EQ(run.currentRoomIndex, 0);
    const CurrencyUIPanel* bar = PopupManager::Get<CurrencyUIPanel>();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->popup->activeInHierarchy()) << "no currency bar over a run";

    CharacterControl* hero = run.mainCharacter.Get();
    ASSERT_NE(hero, nullptr);
    hero->TakeDamage(hero->MaxHealth() * 10, HitSource::Body, HitType::Normal, nullptr, false);
    ReviveUIPopup& revive = *PopupManager::Get<ReviveUIPopup>();
    ASSERT_TRUE(FramesUntil([&revive] { return revive.IsOpen(); }, 3)) << "the death offers the revive";
    TapOn(*revive.buttonClose);
    InGameLoseScreen& lose = *PopupManager::Get<InGameLoseScreen>();
    ASSERT_TRUE(lose.IsOpen());
    ASSERT_TRUE(FramesUntil([&lose] { return lose.tapToClose->gameObject().activeInHierarchy(); }, 3));
    TapOn(*lose.tapToClose);

    EXPECT_FALSE(run.isPlaying);
    EXPECT_TRUE(GameData::Load<Data::User>()->isPassTutorial);
    EXPECT_TRUE(PopupManager::Get<MainUIScreen>()->popup->activeInHierarchy()) << "home";
    EXPECT_TRUE(bar->popup->activeInHierarchy()) << "with its currency bar";
    EXPECT_TRUE(GameData::Load<Data::Tutorial>()->tutorialChest) << "the tutorial's silver key";
    EXPECT_TRUE(PopupManager::Get<RewardUIPopup>()->IsOpen());
}

}  // namespace
