// The battle page: Play for energy, the chapter shown, the payout of a finished run and the offer to resume.

#include "RunScreensTestSupport.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "run/ui/BattleUIScreen.h"

#include <algorithm>
#include <string>

namespace run_test {
namespace {

class BattleManagerTest : public RunScreensTest {
protected:
    static BattleManager& Battle_() { return BattleManager::Instance(); }
    static BattleUIScreen& Page() { return *BattleManager::Instance().battleUIScreen; }
    static int EnergyToPlay() { return GameConfig::Get<Config::General>()->data->energyToPlay; }
    static void SetEnergy(int energy) { (void)Wallet().EnergyData(energy - Wallet().EnergyData()); }
    static int CountItems(int id) {
        return static_cast<int>(std::count_if(Equip().listItem.begin(), Equip().listItem.end(),
                                              [id](const Data::ItemBase& item) { return item.id == id; }));
    }
};

// Play needs exactly the energy a run costs; one less opens the energy dialog and starts nothing.
TEST_F(BattleManagerTest, PlayStartsARunForTheEnergyOrOpensTheEnergyDialog) {
    StartScreens();
    const int price = EnergyToPlay();
    ASSERT_GT(price, 0);
    struct Case {
        int energy;
        bool starts;
    };
    for (const Case& c : {Case{price - 1, false}, Case{price, true}}) {
        SCOPED_TRACE(c.energy);
        SetEnergy(c.energy);
        User().firstSession = true;
        Battle().coin = 70;  // left over by an earlier run: a new run starts from an empty record
        Battle_().PlayGame();
        EXPECT_EQ(Run().isPlaying, c.starts);
        EXPECT_EQ(PopupManager::Get<EnergyUIPopup>()->IsOpen(), !c.starts);
        EXPECT_EQ(Wallet().EnergyData(), c.starts ? 0 : c.energy);
        EXPECT_EQ(User().firstSession, !c.starts);
        if (c.starts) {
            EXPECT_EQ(Battle().coin, 0);
        }
        PopupManager::CloseAll();
        Run().BacktoHomeScreen();
    }
}

// The page names the selected chapter and shows its length over itself once cleared, else the rooms reached; a
// chapter without a row shows the first chapter.
TEST_F(BattleManagerTest, ThePageShowsTheChapterAndTheRoomsReached) {
    StartScreens();
    Battle().highestChapter = 3;
    Battle().highestRoom = 6;
    const auto* chapters = GameConfig::Get<Config::Chapter>();
    struct Case {
        int select;
        int shown;  // the chapter row shown
        std::string progress;
    };
    const Case cases[] = {
        {2, 2, std::to_string(chapters->GetData(2)->length) + "/" + std::to_string(chapters->GetData(2)->length)},
        {3, 3, std::to_string(chapters->GetData(3)->length) + "/" + std::to_string(chapters->GetData(3)->length)},
        {4, 4, "6/" + std::to_string(chapters->GetData(4)->length)},
        {99, 1, "6/" + std::to_string(chapters->GetData(1)->length)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        const engine::Debug::ScopedSilence quiet;
        Battle_().SelectChapter(c.select);
        EXPECT_EQ(Battle().selectChapter, c.select);
        EXPECT_EQ(Page().labelName->key, chapters->GetData(c.shown)->name);
        EXPECT_EQ(Page().labelRoom->text, c.progress);
        ASSERT_TRUE(Page().worldUI);
        EXPECT_EQ(Page().worldUI->name.rfind("WorldUI_" + std::to_string(c.shown), 0), 0u) << Page().worldUI->name;
    }
    Frames(1);
    EXPECT_EQ(Page().chapterParent->childCount(), 1) << "the earlier previews are gone";
}

// The payout: account experience and coins, one bag item per drop (repeats included), materials merged by id; ids
// without a row are left out; the record is reset, and the store holds the payout and the reset together.
TEST_F(BattleManagerTest, APayoutCreditsTheRunAndResetsTheRecordInOneWrite) {
    StartScreens();
    const int coins = Wallet().CoinData();
    const int items = static_cast<int>(Equip().listItem.size());
    const int before1 = CountItems(1);
    Battle().userXp = 30;
    Battle().coin = 250;
    Battle().selectRoom = 9;
    Battle().listItem = {1, 1, 99999};
    Battle().listMaterial = {1, 1, 2, 88888};
    {
        const engine::Debug::ScopedSilence quiet;
        Battle_().ApplyReward();
    }
    EXPECT_EQ(Wallet().CoinData(), coins + 250);
    EXPECT_EQ(static_cast<int>(Equip().listItem.size()), items + 2);
    EXPECT_EQ(CountItems(1), before1 + 2);
    EXPECT_EQ(Battle().selectRoom, 0);
    EXPECT_TRUE(Battle().listItem.empty());
    const auto stored = Stored<Data::Battle>();
    EXPECT_EQ(stored.selectRoom, 0);
    EXPECT_EQ(stored.coin, 0);
    EXPECT_EQ(Stored<Data::User>().coin, coins + 250);
    EXPECT_EQ(static_cast<int>(Stored<Data::Equip>().listItem.size()), items + 2);
}

// A crash right after the payout: the coins are there once, and the next launch offers no resume.
TEST_F(BattleManagerTest, AKillRightAfterThePayoutKeepsItOnceAndOffersNoResume) {
    StartScreens();
    ASSERT_TRUE(KilledRightAfter([] {
        Data::User& user = *GameData::Load<Data::User>();
        user.userStatus = 1;
        user.level = 1;
        user.coin = 1000;
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        Data::Battle& record = *GameData::Load<Data::Battle>();
        record.coin = 400;
        record.selectRoom = 12;
        record.listItem = {1};
        BattleManager::Instance().ApplyReward();
        return true;
    }));
    UserManager::Instance().Init();
    TalentManager::Instance().Init();
    EquipManager::Instance().Init();
    EXPECT_EQ(Wallet().CoinData(), 1400);
    EXPECT_EQ(Battle().selectRoom, 0);
    Battle_().Init();
    EXPECT_FALSE(PopupManager::Get<NoticeUIPopup>()->IsOpen());
}

// A run killed after its second gate: the next launch offers it back; the notice must be answered (a tap outside
// does nothing); taking it rebuilds the room whose gate was passed last, declining it clears the record.
TEST_F(BattleManagerTest, ARunKilledMidwayIsOfferedBackAndResumesItsRoom) {
    StartScreens();
    ASSERT_TRUE(KilledRightAfter([this] {
        User().userStatus = 1;
        User().level = 1;
        User().isPassTutorial = true;
        Hero().SetDefaultHero(1);
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        SetEnergy(EnergyToPlay());
        Run().battleData = nullptr;
        Battle().selectChapter = 1;
        BattleManager::Instance().PlayGame();
        if (!Run().isPlaying) return false;
        for (int room = 0; room < 2; ++room) {
            if (!WalkThroughGate()) return false;
            KillEveryWave();
            (void)AnswerAbilityChoice(1.5f);  // a level-up's choice, as the player answers it
        }
        return true;
    }));
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        Run().battleData = nullptr;
        ASSERT_EQ(Battle().selectRoom, 1);
        const Data::Battle saved = Battle();
        Battle_().Init();
        NoticeUIPopup* notice = PopupManager::Get<NoticeUIPopup>();
        ASSERT_TRUE(notice->IsOpen());
        EXPECT_EQ(notice->labelDescription->key, "notice_resume_previous_progress");
        PopupManager::CloseTop();
        ASSERT_TRUE(notice->IsOpen()) << "a tap outside leaves the question open";
        if (accept) {
            notice->OnConfirm();
            EXPECT_TRUE(Run().isPlaying);
            EXPECT_EQ(Run().currentRoomIndex, 1);
            EXPECT_TRUE(Run().listMonster.empty()) << "its clear was paid before the crash";
        } else {
            notice->OnCancel();
            EXPECT_FALSE(Run().isPlaying);
            EXPECT_EQ(Battle().selectRoom, 0);
            EXPECT_EQ(Battle().selectChapter, saved.selectChapter);
            Battle() = saved;  // the same launch again, answered the other way
        }
    }
}

}  // namespace
}  // namespace run_test
