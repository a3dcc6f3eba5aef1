// The game's screens behind the run: a chapter-1 run played from the battle page's Play through its rooms, where
// every choice and end opens its real screen and the test answers only through that screen's own buttons.

#include "RunScreensTestSupport.h"
#include "core/ObjectPool.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "run/NPCController.h"
#include "run/ui/AbilityUIScreen.h"
#include "run/ui/AngelsUIPopup.h"
#include "run/ui/BattleUIScreen.h"
#include "run/ui/InGameLoseScreen.h"
#include "run/ui/InGameMainScreen.h"
#include "run/ui/InGamePauseScreen.h"
#include "run/ui/InGameWinScreen.h"
#include "run/ui/MagicianUIAdPopup.h"
#include "run/ui/ReviveUIPopup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace run_test {
namespace {

class RunScreensSceneTest : public RunScreensTest {
protected:
    static BattleUIScreen& Page() { return *BattleManager::Instance().battleUIScreen; }
    static AbilityUIScreen& Choice() { return *PopupManager::Get<AbilityUIScreen>(); }
    static AngelsUIPopup& Angel() { return *PopupManager::Get<AngelsUIPopup>(); }
    static ReviveUIPopup& Revive() { return *PopupManager::Get<ReviveUIPopup>(); }
    static InGameWinScreen& Win() { return *PopupManager::Get<InGameWinScreen>(); }
    static InGameLoseScreen& Lose() { return *PopupManager::Get<InGameLoseScreen>(); }
    static MagicianUIAdPopup& Wheel() { return *PopupManager::Get<MagicianUIAdPopup>(); }

    // The game as it launches: every screen (with the HUD when asked: its gate fade takes real frames), the battle
    // page drawn, energy for a run.
    void Launch(bool hud = false) {
        StartScreens();
        if (hud) InGameMainScreen::Create(*UIRoot::Layer(UILayer::Home));
        BattleManager::Instance().Init();
        (void)Wallet().EnergyData(GameConfig::Get<Config::General>()->data->energyToPlay);
        Frames(1);
    }

    // The hero steps onto the NPC named `name` (once its appearance has enabled its touch).
    bool StepOnto(const char* name) {
        engine::Transform* group = ObjectPool::FindGroup("NPC");
        engine::GameObject* found = nullptr;
        for (int i = 0; group && i < group->childCount(); ++i) {
            engine::GameObject& npc = group->GetChild(i)->gameObject();
            if (npc.activeSelf() && npc.name.rfind(name, 0) == 0) found = &npc;
        }
        if (!found) return false;
        const engine::LifeRef<engine::GameObject> npc(found);
        FramesUntil([&npc] {
            const auto* controller = npc ? npc->GetComponent<NPCController>() : nullptr;
            return controller && controller->boxCollider && controller->boxCollider->enabled();
        });
        Run().mainCharacter->transform().SetPosition(found->transform().position());
        return FramesUntil([] { return GameUpdate::isPause; }, 1);
    }

    static bool Holds(int abilityId) {
        const auto& held = Run().mainCharacter.Get()->abilityList;
        return std::any_of(held.begin(), held.end(),
                           [abilityId](const auto& ability) { return ability && ability->id == abilityId; });
    }
};

// Play on the battle page starts chapter 1; rooms are cleared and their gates walked; each level-up opens the
// ability screen, whose pick is installed and recorded and lets the game run on; the Empty room's angel opens its
// popup, whose pick is installed too.
TEST_F(RunScreensSceneTest, APlayedRunOpensTheAbilityChoiceAndTheAngel) {
    Launch();
    TapOn(*Page().buttonPlay);
    ASSERT_TRUE(Run().isPlaying) << "Play starts the run";
    EXPECT_EQ(Run().chapterId, 1);
    EXPECT_EQ(Run().currentRoomIndex, 0);

    int picks = 0;
    bool metAngel = false;
    while (Run().currentRoomIndex < 6) {
        ASSERT_TRUE(WalkThroughGate()) << "room " << Run().currentRoomIndex;
        const int room = Run().currentRoomIndex;
        if (Run().stageBase->roomType == RoomType::Empty) {
            ASSERT_TRUE(StepOnto("NPC_1")) << "the angel of room " << room;
            ASSERT_TRUE(Angel().IsOpen());
            EXPECT_FALSE(Choice().IsOpen());
            const int offered = Angel().listAbilityID.front();
            TapOn(*Angel().listAbilityButton.front());
            EXPECT_FALSE(Angel().IsOpen());
            EXPECT_FALSE(GameUpdate::isPause);
            EXPECT_TRUE(Holds(offered));
            EXPECT_EQ(Battle().listAbility.back(), offered);
            metAngel = true;
            continue;
        }
        KillEveryWave();
        // the clear, then the queued choice once the game runs
        if (FramesUntil([] { return Choice().IsOpen(); }, 1.5f)) {
            EXPECT_TRUE(GameUpdate::isPause) << "the choice holds the game";
            const int offered = AnswerAbilityChoice();
            ASSERT_GT(offered, 0);
            EXPECT_FALSE(Choice().IsOpen());
            EXPECT_FALSE(GameUpdate::isPause) << "the pick lets the game run on";
            EXPECT_TRUE(Holds(offered)) << "room " << room;
            EXPECT_EQ(Battle().listAbility.back(), offered);
            ++picks;
        }
    }
    EXPECT_GT(picks, 0) << "the hero levelled up in the first rooms";
    EXPECT_TRUE(metAngel);
}

// The HUD's pause button opens the pause screen with the abilities taken and Resume closes it; a death opens the
// revive offer; declining it opens the lose screen with the room and chapter, and the run is paid through the
// battle page; tapping the result goes home.
TEST_F(RunScreensSceneTest, ADeclinedReviveLosesToTheLoseScreenAndPays) {
    Launch(true);
    TapOn(*Page().buttonPlay);
    ASSERT_TRUE(WalkThroughGate()) << "into room 1, among its monsters";

    // the HUD's pause button: the pause screen with a card per ability taken, Resume lets the game run on
    InGamePauseScreen& pause = *PopupManager::Get<InGamePauseScreen>();
    TapOn(*PopupManager::Get<InGameMainScreen>()->buttonPause);
    ASSERT_TRUE(pause.IsOpen());
    EXPECT_TRUE(GameUpdate::isPause);
    int cards = 0;
    for (int i = 0; i < pause.abilityContent->childCount(); ++i)
        cards += pause.abilityContent->GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(cards, static_cast<int>(Battle().listAbility.size()));
    TapOn(*pause.buttonResume);
    EXPECT_FALSE(pause.IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);

    const int coins = Wallet().CoinData();
    Run().charCoin = 90;
    CharacterControl* hero = Run().mainCharacter.Get();
    hero->TakeDamage(hero->MaxHealth() * 10, HitSource::Body, HitType::Normal, nullptr, false);
    ASSERT_TRUE(FramesUntil([] { return Revive().IsOpen(); }, 3)) << "the death offers the revive";
    EXPECT_TRUE(Run().isPlaying);

    TapOn(*Revive().buttonClose);
    EXPECT_FALSE(Revive().IsOpen());
    ASSERT_TRUE(Lose().IsOpen());
    EXPECT_FALSE(Win().IsOpen());
    EXPECT_FALSE(Run().isPlaying);
    EXPECT_EQ(Lose().labelRoom->text, std::to_string(Run().currentRoomIndex));
    EXPECT_EQ(Lose().labelChapter->key, "label_result_chapter");
    EXPECT_EQ(Wallet().CoinData(), coins + 90) << "paid through the battle page";
    EXPECT_EQ(Battle().selectRoom, 0) << "and the record reset";
    EXPECT_FALSE(Lose().listRewardUICtrl.empty()) << "the rewards read before the reset";

    ASSERT_TRUE(FramesUntil([] { return Lose().tapToClose->gameObject().activeInHierarchy(); }));
    TapOn(*Lose().tapToClose);
    EXPECT_FALSE(Lose().IsOpen());
    EXPECT_FALSE(Run().mainCharacter.IsSpawned()) << "home";
    EXPECT_TRUE(Page().gameObject().activeInHierarchy()) << "the battle page again";
}

// After the final boss the magician's advert wheel opens at his touch; its back button lets the run go on, the gate
// wins the run to the win screen, the payout reaches the wallet and the battle page shows the chapter it unlocked.
TEST_F(RunScreensSceneTest, TheFinalBossLeadsThroughTheMagicianToTheWinScreen) {
    Launch();
    Battle().selectChapter = 1;
    Run().currentRoomIndex = static_cast<int>(GameConfig::GetStage(1)->listData.size());
    Run().OnClickPlayButton(true, true);
    ASSERT_TRUE(Run().isPlaying);
    const int coins = Wallet().CoinData();
    KillEveryWave();
    ASSERT_TRUE(FramesUntil([] { return Run().isWin && Run().npc; }, 2)) << "the magician comes";
    ASSERT_TRUE(StepOnto("NPC_2"));
    ASSERT_TRUE(Wheel().IsOpen()) << "the advert wheel";
    ASSERT_TRUE(FramesUntil([] { return Wheel().buttonBack->gameObject().activeInHierarchy(); }, 2));
    TapOn(*Wheel().buttonBack);
    EXPECT_FALSE(Wheel().IsOpen());
    EXPECT_FALSE(GameUpdate::isPause);

    const int earned = Run().charCoin;
    ASSERT_FALSE(WalkThroughGate()) << "the final gate ends the run";
    ASSERT_TRUE(Win().IsOpen());
    EXPECT_FALSE(Lose().IsOpen());
    EXPECT_EQ(Wallet().CoinData(), coins + earned);
    EXPECT_EQ(Battle().selectChapter, 2) << "the next chapter, chosen through the battle page";
    EXPECT_EQ(Page().labelName->key, GameConfig::Get<Config::Chapter>()->GetData(2)->name);
}

}  // namespace
}  // namespace run_test
