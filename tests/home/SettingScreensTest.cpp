/*
 * Drives the settings panel, the language picker and the rating prompt by taps on a home scene,
 * and compares what they show with the live data and with what the store holds. Tests begin with
 * StartSettings, which swaps the tutorial's next step for a counter, so a rating path can be
 * judged by how often it moves the tutorial on. Returning from the store is played by invoking the
 * launcher's pause event by hand. Opening web pages is a process-wide switch that the fixture
 * turns off again at the end.
 */
#include "HomeSceneSupport.h"
#include "core/DataSave.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/SettingManager.h"
#include "core/ui/ExpandableUICtrl.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/UIText.h"
#include "engine/platform/Device.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "home/LanguageUIPopup.h"
#include "home/RatingUIPopup.h"
#include "home/SettingUIScreen.h"
#include "progression/ProgressionUI.h"
#include "run/LevelManager.h"

#include <string>

namespace {

using testing_support::HomeSceneTest;

class SettingScreensTest : public HomeSceneTest {
protected:
    ~SettingScreensTest() override {
        // Both settings are static and would leak into later tests. Resetting them in the
        // destructor also covers a test that stops at a failed ASSERT.
        engine::Device::SetOpenUrlEnabled(false);
        engine::Device::SetUrlOpener("xdg-open");
    }

    // The home screen of a returning player whose tutorial is still running (so "Later" continues it), with the
    // settings manager started and the tutorial's next step counted.
    void StartSettings() {
        StartHome(false);
        SettingManager::Instance().Init();
        // A count, not a flag, so that continuing twice is caught as well as not continuing.
        GameHooks::continueTutorial = [this] { ++tutorialSteps; };
        Frames(1);
    }
    static SettingUIScreen& Panel() { return *engine::Scene::Current()->FindObjectOfType<SettingUIScreen>(); }
    static LanguageUIPopup& Picker() { return *PopupManager::Get<LanguageUIPopup>(); }
    static RatingUIPopup& Prompt() { return *PopupManager::Get<RatingUIPopup>(); }
    static Data::Setting& Setting() { return *GameData::Load<Data::Setting>(); }

    void Unfold() {
        // The panel's buttons can be tapped once it is unfolded; 20 frames, a third of a second,
        // let it open. A failed ASSERT leaves this helper alone, and the calling test runs on.
        TapOn(*Panel().expandable->buttonExpand);
        Frames(20);
        ASSERT_TRUE(Panel().expandable->isExpand);
    }

    int tutorialSteps = 0;
};

TEST_F(SettingScreensTest, TogglesShowTheirStateAndAreWrittenAtOnce) {
    StartSettings();
    Unfold();
    struct Toggle {
        engine::Ref<UIButton> button;
        engine::Ref<engine::Image> image;
        engine::Ref<UIText> label;
        // A pointer to member lets one loop body check the same setting in the live data and in
        // the stored copy.
        bool Data::Setting::*field;
    };
    const Toggle toggles[] = {
        {Panel().buttonSound, Panel().imageSound, Panel().labelSound, &Data::Setting::sound},
        {Panel().buttonMusic, Panel().imageMusic, Panel().labelMusic, &Data::Setting::music},
    };
    for (const Toggle& toggle : toggles) {
        // Both settings start switched on, so the first tap must give false and the second true.
        // Reversing the order would fail on the first tap.
        for (const bool expected : {false, true}) {
            TapOn(*toggle.button);
            EXPECT_EQ(Setting().*toggle.field, expected);
            EXPECT_EQ(Stored<Data::Setting>().*toggle.field, expected) << "written with the change";
            EXPECT_EQ(toggle.label->text, GameLanguage::LoadText(expected ? "label_on" : "label_off"));
            EXPECT_EQ(toggle.image->sprite, ProgressionUI::Art("CommonUI", expected ? "ButtonUI_3" : "ButtonUI_5"));
        }
    }
}

TEST_F(SettingScreensTest, ThePickerOpensWithTheSavedLanguageHighlighted) {
    // Set before the start, as a saved choice would be. The number is also the button's index in
    // the picker, which is why the loop below expects the highlight at i == 2.
    Setting().language = 2;  // Korean
    StartSettings();
    Picker().Open();
    // Has to hold before the loop, which uses one index for both the images and the labels.
    ASSERT_EQ(Picker().listButtonImage.size(), GameLanguage::listSystemLanguage.size());
    for (std::size_t i = 0; i < Picker().listButtonImage.size(); ++i) {
        const bool current = i == 2;
        EXPECT_EQ(Picker().listLanguageLabel[i]->color,
                  current ? LanguageUIPopup::currentLabel : LanguageUIPopup::otherLabel)
            << i;
        EXPECT_EQ(Picker().listButtonImage[i]->color,
                  current ? LanguageUIPopup::currentImage : LanguageUIPopup::otherImage)
            << i;
    }
    // The panel names the language in its own script, although nothing was chosen in the picker.
    EXPECT_EQ(Panel().labelLanguage->text, "한국어");
}

// Decoration added inside a button (an extra image or text) never shifts which language a button chooses.
TEST_F(SettingScreensTest, ChoosingALanguageRelabelsEveryScreenAndCloses) {
    StartSettings();
    // Child 3 of the picker's content is the Japanese button, matching the 3 expected in the store
    // below. The panel added inside it is the decoration that must not disturb this.
    engine::Transform& japanese = *Picker().content->GetChild(3);
    UIFactory::Panel("Flag", japanese, Placement::Centre({-180, 0}, {40, 40}), UIStyle::gold);
    Unfold();
    TapOn(*Panel().buttonLanguage);
    ASSERT_TRUE(Picker().IsOpen());
    TapOn(*japanese.gameObject().GetComponent<UIButton>());
    EXPECT_FALSE(Picker().IsOpen());
    EXPECT_EQ(GameLanguage::currentSystemLanguage, engine::SystemLanguage::Japanese);
    EXPECT_EQ(Stored<Data::Setting>().language, 3);
    EXPECT_EQ(Panel().labelLanguage->text, "日本語");
    int checked = 0;
    for (UIText* text : scene.FindObjectsOfType<UIText>(true)) {
        // These labels cannot be compared with the raw translation: no key means nothing to look
        // up, while arguments or upper case change the loaded text before it is shown.
        if (text->key.empty() || text->args || text->isUpper) continue;
        EXPECT_EQ(text->text, GameLanguage::LoadText(text->key)) << text->gameObject().name << ": " << text->key;
        ++checked;
    }
    // Keeps the loop from passing emptily: if the filter skipped nearly all labels, no comparison
    // would fail, but this count would.
    EXPECT_GT(checked, 20);
}

// "Later" and a tap outside the prompt both close it and go on with the tutorial.
TEST_F(SettingScreensTest, LaterAndATapOutsideContinueTheTutorial) {
    StartSettings();
    for (const bool outside : {false, true}) {
        // Reset per round, so both ways of closing must continue the tutorial exactly once on
        // their own.
        tutorialSteps = 0;
        Prompt().Open();
        Frames(1);
        if (outside) {
            // A raw tap close to the left edge, away from the prompt; the frame after it lets the
            // input be handled.
            input->Tap({20, 640});
            Frames(1);
        } else {
            TapOn(*Prompt().buttonLater);
        }
        EXPECT_FALSE(Prompt().IsOpen()) << outside;
        EXPECT_EQ(tutorialSteps, 1) << outside;
        // Putting the prompt off is not a vote, so the player can be asked again later.
        EXPECT_FALSE(GameData::Load<Data::User>()->isVoted);
    }
}

TEST_F(SettingScreensTest, FiveStarsRecordsTheVoteOpensTheStoreAndThanksOnTheReturn) {
    engine::Device::SetOpenUrlEnabled(true);
    // The Unix command "true" ignores its arguments and reports success, so the page counts as
    // opened without a browser starting.
    engine::Device::SetUrlOpener("true");
    StartSettings();
    for (const std::string custom : {"", "https://store.example.org/app/stillshot"}) {
        GameSettings::Set(RatingUIPopup::storeUrlKey, custom);
        GameData::Load<Data::User>()->isVoted = false;
        tutorialSteps = 0;
        Prompt().Open();
        TapOn(*Prompt().button5Star);
        EXPECT_FALSE(Prompt().IsOpen());
        EXPECT_TRUE(Stored<Data::User>().isVoted) << "written before the store opens";
        // With no address set the app's own market link is expected, built from its identifier; an
        // address that is set must be opened unchanged.
        const std::string expected =
            custom.empty() ? "market://details?id=" + std::string(engine::Device::ApplicationIdentifier()) : custom;
        EXPECT_EQ(engine::Device::LastOpenedURL(), expected);
        EXPECT_EQ(tutorialSteps, 0) << "the thanks comes first";

        // Leaving and returning are separate events, and the thanks must wait for the second.
        // Showing it on the pause would put it up while the player is away.
        GameLauncher::onApplicationPause.Invoke(true);  // leaving for the store
        Frames(1);
        EXPECT_FALSE(PopupManager::Get<MessageUIScreen>()->IsOpen());
        GameLauncher::onApplicationPause.Invoke(false);  // back
        EXPECT_TRUE(PopupManager::Get<MessageUIScreen>()->IsOpen());
        // The message closes by itself. The limit of 600 frames, ten seconds, keeps one that stays
        // open from hanging the test.
        for (int i = 0; i < 600 && PopupManager::Get<MessageUIScreen>()->IsOpen(); ++i) Frames(1);
        EXPECT_EQ(tutorialSteps, 1) << "the thanks' end continues the tutorial";
        GameLauncher::onApplicationPause.Invoke(false);
        EXPECT_FALSE(PopupManager::Get<MessageUIScreen>()->IsOpen()) << "thanked once";
    }
}

TEST_F(SettingScreensTest, AStorePageThatCannotOpenContinuesTheTutorialAtOnce) {
    StartSettings();  // opening pages is off in tests
    Prompt().Open();
    TapOn(*Prompt().button5Star);
    EXPECT_TRUE(Stored<Data::User>().isVoted);
    // No return from a store is to be expected here, so the tutorial has to move on with the tap
    // itself instead of waiting for the pause event. The vote is recorded all the same.
    EXPECT_EQ(tutorialSteps, 1);
    GameLauncher::onApplicationPause.Invoke(false);
    EXPECT_FALSE(PopupManager::Get<MessageUIScreen>()->IsOpen()) << "no thanks for a page never shown";
}

// The chest and won-run paths ask for a rating only until the player went to the store.
TEST_F(SettingScreensTest, TheShopAndTheRunOpenThePrompt) {
    StartSettings();
    // The shop and the run reach the prompt through these hooks, so they must be filled before
    // they are called.
    ASSERT_TRUE(ShopManager::openRating);
    ASSERT_TRUE(LevelManager::openRating);
    ShopManager::openRating();
    EXPECT_TRUE(Prompt().IsOpen());
    // Closed in between, otherwise the second check would pass on the prompt the first hook
    // opened.
    Prompt().Close();
    LevelManager::openRating();
    EXPECT_TRUE(Prompt().IsOpen());
}

}  // namespace
