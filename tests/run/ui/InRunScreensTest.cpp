// The revive offer, the pause screen and the result screens of a run.

#include "RunScreensTestSupport.h"
#include "core/ui/MessageUIScreen.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/RewardUICtrl.h"
#include "progression/ProgressionUI.h"
#include "run/ui/CardUIAbilityCtrl.h"
#include "run/ui/InGameLoseScreen.h"
#include "run/ui/InGamePauseScreen.h"
#include "run/ui/InGameWinScreen.h"
#include "run/ui/ReviveUIPopup.h"

#include <vector>

namespace run_test {
namespace {

class InRunScreensTest : public RunScreensTest {
protected:
    static ReviveUIPopup& Revive() { return *PopupManager::Get<ReviveUIPopup>(); }
    static InGamePauseScreen& Pause() { return *PopupManager::Get<InGamePauseScreen>(); }
    void OpenRevive() {
        Revive().InitUI([this] { ++revived; }, [this] { ++cancelled; });
    }
    int revived = 0;
    int cancelled = 0;
};

// The countdown shows the whole seconds left, rounded; one long frame advances it by a tenth of a second only;
// at 0 it cancels once and closes.
TEST_F(InRunScreensTest, TheReviveCountdownCancelsAtZeroAndSurvivesALongFrame) {
    StartRun();
    Revive().duration = 5;
    OpenRevive();
    ASSERT_TRUE(Revive().IsOpen());
    EXPECT_TRUE(Revive().internalClose);
    Frames(1, 2.0f);
    EXPECT_TRUE(Revive().IsOpen()) << "a return from the background does not time the offer out";
    EXPECT_GT(Revive().timing, 4.8f);
    Revive().timing = 2.6f;
    Frames(1, 0);
    EXPECT_EQ(Revive().labelRemain->text, "3");
    EXPECT_NEAR(Revive().remainFiller->fillAmount, 2.6f / 5, 0.001f);
    for (int i = 0; i < 400 && Revive().IsOpen(); ++i) Frames(1, 1.0f / 30);
    EXPECT_FALSE(Revive().IsOpen());
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(revived, 0);
    Frames(10);
    EXPECT_EQ(cancelled, 1);
}

// 29 gems only show the message (the countdown runs on); 30 gems are spent for the revive, which also closes the
// pause screen.
TEST_F(InRunScreensTest, AGemReviveCostsThirtyGems) {
    StartRun();
    (void)Wallet().GemData(29 - Wallet().GemData());
    OpenRevive();
    TapOn(*Revive().buttonReviveWithGem);
    EXPECT_TRUE(Revive().IsOpen());
    EXPECT_EQ(Wallet().GemData(), 29);
    EXPECT_TRUE(PopupManager::Get<MessageUIScreen>()->IsOpen());
    const float left = Revive().timing;
    Frames(6);
    EXPECT_LT(Revive().timing, left);

    (void)Wallet().GemData(1);
    Pause().Open();
    TapOn(*Revive().buttonReviveWithGem);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(Wallet().GemData(), 0);
    EXPECT_FALSE(Revive().IsOpen());
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);
}

// A watched video revives; the close button declines.
TEST_F(InRunScreensTest, AVideoRevivesAndCloseDeclines) {
    Adverts(engine::AdvertMode::Instant);
    StartRun();
    OpenRevive();
    TapOn(*Revive().buttonReviveWithAds);
    FramesUntil([this] { return revived > 0; }, 1);
    EXPECT_EQ(revived, 1);
    EXPECT_FALSE(Revive().IsOpen());
    OpenRevive();
    TapOn(*Revive().buttonClose);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(revived, 1);
}

// The pause screen shows one card per pick, repeats included, and holds the game's pause while open; closing it
// when it is not open releases no pause another popup holds.
TEST_F(InRunScreensTest, ThePauseScreenListsTheAbilitiesHeld) {
    StartRun();
    const auto cards = [] {
        std::vector<engine::GameObject*> shown;
        engine::Transform& content = *Pause().abilityContent;
        for (int i = 0; i < content.childCount(); ++i) {
            if (content.GetChild(i)->gameObject().activeSelf()) shown.push_back(&content.GetChild(i)->gameObject());
        }
        return shown;
    };
    Battle().listAbility = {1, 3, 1};
    Pause().Open();
    EXPECT_TRUE(GameUpdate::isPause);
    ASSERT_EQ(cards().size(), 3u);
    const auto* first = cards()[0]->GetComponent<CardUIAbilityCtrl>();
    const auto* third = cards()[2]->GetComponent<CardUIAbilityCtrl>();
    ASSERT_TRUE(first && third);
    EXPECT_TRUE(first->icon->sprite);
    EXPECT_EQ(first->icon->sprite, third->icon->sprite);
    EXPECT_FALSE(Pause().labelEmpty->activeSelf());
    TapOn(*Pause().buttonResume);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);

    Battle().listAbility.clear();
    Pause().Open();
    EXPECT_TRUE(cards().empty());
    EXPECT_TRUE(Pause().labelEmpty->activeSelf());
    Pause().Close();

    GameUpdate::Pause();  // another popup's
    Pause().Close();
    EXPECT_TRUE(GameUpdate::isPause);
    GameUpdate::Resume();
}

// Leaving the app during a run opens the pause screen, but not over another screen, and not between runs.
TEST_F(InRunScreensTest, LeavingTheAppDuringARunPausesIt) {
    StartRun();
    scene.SendApplicationPause(true);
    EXPECT_TRUE(Pause().IsOpen());
    Pause().Close();
    Revive().InitUI(nullptr, nullptr);
    scene.SendApplicationPause(true);
    EXPECT_FALSE(Pause().IsOpen());
    Revive().Close();
    Run().BacktoHomeScreen();
    scene.SendApplicationPause(true);
    EXPECT_FALSE(Pause().IsOpen());
}

// Home asks first; confirmed, the run ends without rewards and the game runs again.
TEST_F(InRunScreensTest, HomeFromThePauseEndsTheRun) {
    StartRun();
    const int coins = Wallet().CoinData();
    Battle().coin = 80;
    Pause().Open();
    TapOn(*Pause().buttonHome);
    NoticeUIPopup& notice = *PopupManager::Get<NoticeUIPopup>();
    ASSERT_TRUE(notice.IsOpen());
    EXPECT_EQ(notice.labelDescription->key, "notice_return_home");
    notice.OnConfirm();
    EXPECT_FALSE(Run().isPlaying);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(Wallet().CoinData(), coins);
}

// The result's cards: experience, coins when there are any, then each item and material once with its count,
// fading in 0.1 s apart; "tap to close" comes after the last and leads home.
TEST_F(InRunScreensTest, TheResultShowsOneCardPerLineOfTheRecord) {
    StartRun();
    struct Case {
        int coin;
        std::vector<int> items;
        std::vector<int> materials;
        std::vector<RewardData> cards;
        float tapDelay;
    };
    const Case cases[] = {
        {0, {5, 5, 5}, {2}, {{GoodsType::Exp, 0, 40}, {GoodsType::Equip, 5, 3}, {GoodsType::Material, 2, 1}}, 0.4f},
        {120,
         {7, 8, 7},
         {},
         {{GoodsType::Exp, 0, 40}, {GoodsType::Coin, 0, 120}, {GoodsType::Equip, 7, 2}, {GoodsType::Equip, 8, 1}},
         0.5f},
    };
    for (const bool won : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(won) + " " + std::to_string(c.coin));
            InGameWinScreen& screen = won ? *PopupManager::Get<InGameWinScreen>()
                                          : static_cast<InGameWinScreen&>(*PopupManager::Get<InGameLoseScreen>());
            Battle().userXp = 40;
            Battle().coin = c.coin;
            Battle().listItem = c.items;
            Battle().listMaterial = c.materials;
            screen.UpdateLabelRoom(7);
            screen.Open();
            EXPECT_EQ(screen.labelRoom->text, "7");
            ASSERT_EQ(screen.listRewardUICtrl.size(), c.cards.size());
            EXPECT_NEAR(screen.TapToCloseDelay(), c.tapDelay, 0.001f);
            EXPECT_FALSE(screen.tapToClose->gameObject().activeSelf());
            Frames(static_cast<int>(c.tapDelay * 60) + 3);
            EXPECT_TRUE(screen.tapToClose->gameObject().activeSelf());
            for (std::size_t i = 0; i < c.cards.size(); ++i) {
                RewardUICtrl& card = *screen.listRewardUICtrl[i];
                const RewardUICtrl::Art art = RewardUICtrl::ArtOf(c.cards[i]);
                EXPECT_EQ(card.iconReward->sprite, ProgressionUI::Art(art.iconList, art.icon)) << i;
                EXPECT_EQ(card.labelQuantify->text, "x" + std::to_string(c.cards[i].quantity)) << i;
            }
            screen.PopupBehaviour::Close();
        }
    }
    InGameWinScreen& win = *PopupManager::Get<InGameWinScreen>();
    win.Open();
    Frames(60);
    TapOn(*win.tapToClose);
    EXPECT_FALSE(win.IsOpen());
    EXPECT_FALSE(Run().isPlaying);
}

}  // namespace
}  // namespace run_test
