// The in-run HUD over a real run: what the run shows on it (room, coins, level, experience and boss bars), the
// floating numbers by hit type, the gate's fade and the layers' clean-up.

#include "run/ui/InGameMainScreen.h"

#include "RunTestSupport.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "core/GameLanguage.h"
#include "core/GameUpdate.h"
#include "core/ui/ScreenFramework.h"
#include "core/ui/UISlider.h"
#include "core/ui/UIText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

class InGameMainScreenTest : public run_test::RunTest {
protected:
    ~InGameMainScreenTest() override { GameLanguage::Reset(); }

    // The screen framework, the run with its HUD, and the English texts.
    void StartWithHud() {
        std::filesystem::copy(std::filesystem::path(STILLSHOT_SOURCE_DATA_DIR) / "Language", data.Path() / "Language",
                              std::filesystem::copy_options::recursive);
        RegisterCoreUIComponents();
        BuildScreenFramework(scene);
        StartGame();
        GameLanguage::Init();
        hud = PopupManager::Get<InGameMainScreen>();
        ASSERT_NE(hud, nullptr);
    }
    [[nodiscard]] std::string Coins() const { return hud->labelCoin->text; }
    [[nodiscard]] std::string Room() const { return hud->labelRoom->text; }
    [[nodiscard]] float ExpFill() const { return hud->sliderExp->value(); }

    InGameMainScreen* hud = nullptr;
};

// A scripted hero clears the first rooms of chapter 1: the room number follows the gates, the coins rise with each
// clear, and the experience bar fills (or the level rises).
TEST_F(InGameMainScreenTest, AScriptedHeroClearsTheFirstRoomsWithCoinsAndExperienceRisingOnTheHud) {
    StartWithHud();
    Battle().selectChapter = 1;
    Run().OnClickPlayButton(true, true);
    ASSERT_TRUE(hud->IsOpen()) << "the run opens its HUD";
    EXPECT_EQ(Room(), "0");
    EXPECT_EQ(Coins(), "0");
    EXPECT_TRUE(hud->labelLevel->gameObject().activeSelf());
    EXPECT_EQ(hud->labelLevel->text, "Lv.1");

    int coins = 0;
    int progress = 0;  // level x 1000 + fill, rising with every clear
    for (int room = 1; room <= 3; ++room) {
        ASSERT_TRUE(WalkThroughGate());
        EXPECT_EQ(Room(), std::to_string(room));
        KillEveryWave();
        Frames(40);
        Frames(60);  // the bar fills at 2 per second of real time
        const int shown = std::stoi(Coins());
        EXPECT_GT(shown, coins) << "room " << room;
        EXPECT_EQ(shown, Run().charCoin);
        coins = shown;
        const int level = Run().mainCharacter->level;
        EXPECT_EQ(hud->labelLevel->text, "Lv." + std::to_string(level));
        const int now = level * 1000 + static_cast<int>(ExpFill() * 999);
        EXPECT_GT(now, progress) << "room " << room;
        progress = now;
    }

    Run().BacktoHomeScreen();
    EXPECT_FALSE(hud->IsOpen()) << "home closes the HUD";
}

// The run's slots reach the widgets: the boss bar in place of the experience bar, the max-level marker in place of
// the level, the progress group's opacity, the boss bar empty at a maximum of 0.
TEST_F(InGameMainScreenTest, TheRunsSlotsSwitchBarsAndLabels) {
    StartWithHud();
    hud->Open();
    RunHud::EnableSlider(false);
    EXPECT_TRUE(hud->sliderBoss->gameObject().activeInHierarchy());
    EXPECT_FALSE(hud->sliderExp->gameObject().activeInHierarchy());
    hud->ChangeBossHp(0, 0);
    EXPECT_EQ(hud->sliderBoss->fillBarHealth->value(), 0.0f);
    hud->ChangeBossHp(200, 50);
    EXPECT_FLOAT_EQ(hud->sliderBoss->fillBarHealth->value(), 0.25f);
    RunHud::EnableSlider(true);
    EXPECT_FALSE(hud->sliderBoss->gameObject().activeInHierarchy());
    EXPECT_TRUE(hud->sliderExp->gameObject().activeInHierarchy());

    RunHud::SetLevel(12, 0, true);
    EXPECT_FALSE(hud->labelLevel->gameObject().activeSelf());
    EXPECT_TRUE(hud->labelMaxLevel->activeSelf());
    RunHud::SetLevel(3, 0.5f, false);
    EXPECT_TRUE(hud->labelLevel->gameObject().activeSelf());
    EXPECT_FALSE(hud->labelMaxLevel->activeSelf());
    RunHud::SetProgressAlpha(0.35f);
    EXPECT_FLOAT_EQ(hud->progressGroup->alpha, 0.35f);
}

// A floating number's text and colour by hit type: the words ignore the number, a 0 shows as "0", a value beyond
// the table shows as a normal hit.
TEST_F(InGameMainScreenTest, FloatingNumbersShowTheirHitTypesWordOrNumberInItsColour) {
    StartWithHud();
    hud->Open();
    struct Case {
        HitType type;
        int damage;
        const char* text;
        int colour;
    };
    const Case cases[] = {
        {HitType::Miss, 12, "Miss", 0},
        {HitType::Normal, 0, "0", 1},
        {HitType::Blaze, 7, "7", 2},
        {HitType::Freeze, 8, "8", 3},
        {HitType::Bolt, 9, "9", 4},
        {HitType::Poison, 10, "10", 5},
        {HitType::Critical, 184, "184", 6},
        {HitType::Headshot, 99, "Headshot", 7},
        {HitType::Healing, 30, "30", 8},
        {HitType::Invincible, 5, "Invincible", 9},
        {static_cast<HitType>(42), 5, "5", 1},
    };
    engine::GameObject& target = scene.CreateGameObject("Target");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(CombatHooks::CreateHPChange(target.transform(), c.damage, c.type));
        engine::Transform* layer = hud->contentDamage.Get();
        ASSERT_GT(layer->childCount(), 0);
        auto* label = layer->GetChild(layer->childCount() - 1)->gameObject().GetComponent<HPChangeLabel>();
        ASSERT_NE(label, nullptr) << "placed last in its layer";
        EXPECT_EQ(label->label->text, c.text);
        EXPECT_EQ(label->label->color, hud->listHpColor[static_cast<std::size_t>(c.colour)]);
    }
    for (std::size_t i = 0; i < hud->listHpColor.size(); ++i) {
        EXPECT_GT(hud->listHpColor[i].a, 0.0f) << "hit type " << i << " has a colour";
    }
}

// The gate's fade: the callback once at full darkness, and back to clear whatever the frame times (frames that
// overshoot either end); it stands still during the game pause.
TEST_F(InGameMainScreenTest, TheGateFadeRunsItsCallbackOnceAndAlwaysClears) {
    StartWithHud();
    hud->Open();
    for (const float frame : {1.0f / 60, 0.3f, 0.7f}) {
        SCOPED_TRACE(frame);
        int calls = 0;
        RunHud::Fading([&calls] { ++calls; });
        EXPECT_TRUE(hud->IsFading());
        for (int i = 0; i < 200 && hud->IsFading(); ++i) scene.Frame(frame);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(hud->IsFading());
        EXPECT_EQ(hud->fadingPanel->alpha, 0.0f);
    }

    int calls = 0;
    RunHud::Fading([&calls] { ++calls; });
    Frames(6);
    const float dimmed = hud->fadingPanel->alpha;
    EXPECT_GT(dimmed, 0.0f);
    GameUpdate::Pause();
    Frames(30);
    EXPECT_EQ(hud->fadingPanel->alpha, dimmed);
    EXPECT_EQ(calls, 0);
    GameUpdate::Resume();
    Frames(60);
    EXPECT_EQ(calls, 1);
}

// Clearing a layer parks its active children (the last first) and leaves inactive ones where they are.
TEST_F(InGameMainScreenTest, ClearingALayerParksItsActiveChildrenOnly) {
    StartWithHud();
    hud->Open();
    engine::GameObject& target = scene.CreateGameObject("Target");
    HPSliderBase* first = hud->GetHpSliderMonster(target.transform());
    HPSliderBase* second = hud->GetHpSliderHero(target.transform());
    ASSERT_TRUE(first && second);
    engine::GameObject& inactive = scene.CreateGameObject("Inactive");
    inactive.transform().SetParent(hud->contentHp.Get(), false);
    inactive.SetActive(false);
    hud->ClearContentHP();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_EQ(inactive.transform().parent(), hud->contentHp.Get()) << "an inactive child stays";
}

}  // namespace
