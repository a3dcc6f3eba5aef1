// What a fight pays and how a run ends: drops, the room's clear (paid once, the gate), experience and the queued
// ability choice, the final boss room's win, the revive offer and the loss, and the records of both endings.
// The in-run screens are stood in for by the test: it sees what they are asked and answers for the player.

#include "RunTestSupport.h"
#include "combat/CollectibleMoveToPlayer.h"
#include "core/GameUpdate.h"
#include "progression/SaveScope.h"
#include "run/NPCController.h"
#include "run/RunScreens.h"

#include <string>
#include <vector>

namespace {

class RoomClearTest : public run_test::RunTest {
protected:
    struct Choice {
        int chapter = 0;
        int level = 0;
        RunScreens::AbilityPicked picked;
        RunScreens::Action reroll;
    };
    struct Offer {
        RunScreens::Action revive;
        RunScreens::Action cancel;
    };

    std::vector<Choice> choices;
    std::vector<Offer> offers;
    std::vector<RunScreens::Result> wins;
    std::vector<RunScreens::Result> losses;
    int payouts = 0;
    bool payoutInOneWrite = true;
    std::vector<std::string> itemLabels;

    // The screens as the player meets them; the payout as the battle page makes it (wallet, then the reset record).
    void StandInForTheScreens() {
        RunScreens::abilityUIScreen = [this](int chapter, int level, RunScreens::AbilityPicked picked,
                                             RunScreens::Action reroll) {
            choices.push_back({chapter, level, std::move(picked), std::move(reroll)});
        };
        RunScreens::reviveUIPopup = [this](RunScreens::Action revive, RunScreens::Action cancel) {
            offers.push_back({std::move(revive), std::move(cancel)});
        };
        RunScreens::inGameWinScreen = [this](const RunScreens::Result& result) { wins.push_back(result); };
        RunScreens::inGameLoseScreen = [this](const RunScreens::Result& result) { losses.push_back(result); };
        RunScreens::applyReward = [this] {
            ++payouts;
            payoutInOneWrite = payoutInOneWrite && SaveScope::IsOpen();
            Wallet().CoinData(Battle().coin);
            Battle().Reset();
        };
        RunHud::createItemText = [this](engine::Transform&, engine::Transform* player, const std::string& text) {
            EXPECT_EQ(player, &Run().mainCharacter->transform()) << "the label faces the hero";
            itemLabels.push_back(text);
        };
    }

    // A chapter-1 run that starts in `room` (0: the intro room).
    void StartRun(int room) {
        Battle().selectChapter = 1;
        Run().currentRoomIndex = room;
        Run().OnClickPlayButton(true, true);
        ASSERT_TRUE(Run().isPlaying);
        ASSERT_EQ(Run().currentRoomIndex, room);
    }

    // The clear's two waits of 0.25 s and the gate's opening of 0.5 s, with a margin.
    void AwaitClear() { Frames(75); }

    static std::shared_ptr<Config::AbilityBase> Ability(int id) { return GameMaster::CreateInstanceAbilityClass(id); }

    // A hit that would kill the hero several times over.
    static void Strike(HitSource source = HitSource::Body) {
        CharacterControl* hero = Run().mainCharacter.Get();
        ASSERT_NE(hero, nullptr);
        hero->TakeDamage(hero->MaxHealth() * 10, source, HitType::Normal, nullptr, false);
    }
    // The hero's death delay of 2 s, with a margin.
    void AwaitDeath() { Frames(140); }

    // The stage row of this room, as a copy the test may change (the run reads the copy from now on).
    Config::StageBase& OwnStageRow() {
        stageRow = *Run().stageBase;
        Run().stageBase = &stageRow;
        return stageRow;
    }
    Config::StageBase stageRow;
};

// The last death of a room pays its coins and account experience into the record once; the HUD counter and the
// hero's experience follow after the clear's waits; the gate opens. Later calls of the clear check pay nothing.
TEST_F(RoomClearTest, ARoomPaysItsClearOnceAndOpensItsGate) {
    StartGame();
    StartRun(1);
    const int coins = Run().coinPerRoom;
    ASSERT_GT(coins, 0);
    ASSERT_GT(Run().expPerRoomPerGame, 0);
    ASSERT_FALSE(Run().listMonster.empty());

    // the first deaths pay nothing
    const auto first = Run().listMonster.front();
    first->GetComponent<EnemyBase>()->Dead(true);
    Frames(2);
    EXPECT_FALSE(Run().cleared);
    EXPECT_EQ(Battle().coin, 0);

    KillEveryWave();
    EXPECT_TRUE(Run().cleared);
    EXPECT_EQ(Battle().coin, coins);
    EXPECT_EQ(Battle().userXp, Run().expPerRoomPerGame);
    EXPECT_FALSE(Run().roomControl->IsGateOpen()) << "the gate waits for the clear's payout";
    AwaitClear();
    EXPECT_TRUE(Run().roomControl->IsGateOpen());
    EXPECT_EQ(Run().charCoin, coins);
    const int level = Run().mainCharacter->level;
    const int exp = Run().mainCharacter->exp;
    EXPECT_TRUE(level > 1 || exp > 0) << "the room's experience reached the hero";
    EXPECT_FALSE(Run().mainCharacter->invincible) << "the clear's invulnerability ends with the open gate";

    Run().UpdateMapStatus();
    Run().UpdateMapStatus();
    AwaitClear();
    EXPECT_EQ(Battle().coin, coins);
    EXPECT_EQ(Battle().userXp, Run().expPerRoomPerGame);
    EXPECT_EQ(Run().charCoin, coins);
    EXPECT_EQ(Run().mainCharacter->level, level);
    EXPECT_EQ(Run().mainCharacter->exp, exp);
}

// Coins fly from the dying monster to a point near it and wait there; at the clear every drop flies to the hero and
// goes back to its pool.
TEST_F(RoomClearTest, DropsLandNearTheMonsterAndComeToTheHeroAtTheClear) {
    StartGame();
    StartRun(1);
    ASSERT_GE(Run().listMonster.size(), 2u);
    auto* monster = Run().listMonster.front()->GetComponent<EnemyBase>();
    const engine::Vector3 at = monster->transform().position();
    monster->Dead(true);
    const std::vector<engine::LifeRef<engine::GameObject>> drops = Run().listCollectable;
    ASSERT_GE(drops.size(), 2u);
    ASSERT_LE(drops.size(), 4u) << "two or three coins, perhaps a heart";
    Frames(30);
    for (const auto& drop : drops) {
        ASSERT_TRUE(drop);
        const engine::Vector3 landed = drop->transform().position();
        EXPECT_NEAR(landed.y, 0.2f, 1e-4f);
        EXPECT_LE(engine::math::Distance({landed.x, 0, landed.z}, {at.x, 0, at.z}), 0.75f + 1e-4f);
    }
    Frames(30);
    for (const auto& drop : drops) {
        EXPECT_TRUE(drop && drop->activeInHierarchy()) << "coins wait for the clear";
    }

    KillEveryWave();
    AwaitClear();
    Frames(30);  // the flight of 0.35 s
    for (const auto& drop : drops) {
        EXPECT_FALSE(drop && drop->activeInHierarchy()) << "picked up at the clear";
    }
}

// The room's one roll of an item and a material happens at its first eligible death (a summon's or a chest's never
// counts); a sure drop records its id and shows its name. Hearts: ordinary units until the room's first, bosses and
// chests whenever the stage's chance is 0 or more.
TEST_F(RoomClearTest, ItemRollAndHeartsFollowTheUnitKinds) {
    StartGame();
    StartRun(1);
    StandInForTheScreens();
    Config::StageBase& row = OwnStageRow();
    row.listEquipDropID = {13};  // a sure item and a sure material
    row.dropHp = 0;              // ordinary units drop no heart
    Run().grantedReward = false;
    Run().droppedHeart = false;

    const auto hearts = [] {
        int count = 0;
        for (const auto& drop : Run().listCollectable) {
            auto* flight = drop ? drop->GetComponent<CollectibleMoveToPlayer>() : nullptr;
            count += flight && flight->isHP;
        }
        return count;
    };
    std::vector<EnemyBase*> monsters;
    for (const auto& held : Run().listMonster) monsters.push_back(held->GetComponent<EnemyBase>());
    ASSERT_GE(monsters.size(), 3u);

    monsters[0]->unitType = UnitType::Summon;
    Run().DropOnDeath(*monsters[0]);
    EXPECT_TRUE(Battle().listItem.empty()) << "a summon keeps the roll for the next death";
    EXPECT_FALSE(Run().grantedReward);
    EXPECT_EQ(hearts(), 0);

    Run().DropOnDeath(*monsters[1]);
    ASSERT_EQ(Battle().listItem.size(), 1u);
    ASSERT_EQ(Battle().listMaterial.size(), 1u);
    EXPECT_EQ(itemLabels.size(), 2u) << "the item's and the material's names";
    EXPECT_TRUE(Run().grantedReward);
    Run().DropOnDeath(*monsters[2]);
    EXPECT_EQ(Battle().listItem.size(), 1u) << "one roll per room";

    monsters[2]->unitType = UnitType::Boss;
    Run().DropOnDeath(*monsters[2]);
    EXPECT_EQ(hearts(), 1) << "a boss drops a heart at a chance of 0";
    row.dropHp = 100;
    monsters[1]->unitType = UnitType::Creep;
    Run().droppedHeart = false;
    Run().DropOnDeath(*monsters[1]);
    EXPECT_EQ(hearts(), 2);
    Run().DropOnDeath(*monsters[1]);
    EXPECT_EQ(hearts(), 2) << "ordinary units: one heart per room";
    Run().DropOnDeath(*monsters[2]);
    EXPECT_EQ(hearts(), 3) << "a boss drops after the room's heart too";
    Frames(2);
}

// Each level-up queues one ability choice. The queue waits while the game is paused (another choice, or the pause
// screen over it) and opens the next choice only when every pause is released; a pick installs and records the
// ability and releases only its own choice's pause.
TEST_F(RoomClearTest, LevelUpsQueueOneChoiceEachAndWaitWhileAnotherIsOpen) {
    StartGame();
    StandInForTheScreens();
    StartRun(1);
    KillEveryWave();
    AwaitClear();
    ASSERT_EQ(Run().mainCharacter->level, 2) << "the first room's experience reaches level 2";
    Frames(2);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].chapter, 1);
    EXPECT_EQ(choices[0].level, 2);
    EXPECT_TRUE(choices[0].reroll) << "the run's one reroll is offered";
    EXPECT_TRUE(GameUpdate::isPause);

    // a second level-up while the choice is open, and the pause screen over it
    CharacterControl& hero = *Run().mainCharacter.Get();
    hero.exp = hero.maxExp;
    Run().grantedExp = false;
    Run().GiveExp();
    ASSERT_EQ(hero.level, 3);
    GameUpdate::Pause();
    Frames(5);
    EXPECT_EQ(choices.size(), 1u);

    choices[0].picked(Ability(1));
    EXPECT_EQ(Battle().listAbility, (std::vector<int>{1}));
    EXPECT_EQ(Battle().listAbilityNPC, (std::vector<int>{1}));
    EXPECT_EQ(hero.abilityList.back()->id, 1);
    EXPECT_TRUE(GameUpdate::isPause) << "the pause screen still holds its pause";
    Frames(5);
    EXPECT_EQ(choices.size(), 1u);

    GameUpdate::Resume();  // the pause screen closes
    EXPECT_FALSE(GameUpdate::isPause);
    Frames(2);
    ASSERT_EQ(choices.size(), 2u) << "the queued choice opens once nothing pauses the game";
    EXPECT_EQ(choices[1].level, 3);
    choices[1].reroll();
    ASSERT_EQ(choices.size(), 3u) << "the reroll opens the choice again";
    EXPECT_FALSE(choices[2].reroll) << "one reroll per run";
    choices[2].picked(Ability(2));
    EXPECT_FALSE(GameUpdate::isPause);
    EXPECT_EQ(Battle().listAbility, (std::vector<int>{1, 2}));
    Frames(5);
    EXPECT_EQ(choices.size(), 3u);
}

// The final boss room: once its last unit is dying nothing hurts the hero (a poison tick cannot lose the won
// run); its level-up opens no choice; the magician's gate wins the run, which records the payout and the chapter
// progress in one store write and unlocks the next chapter.
TEST_F(RoomClearTest, TheFinalBossRoomWinsThroughTheMagiciansGate) {
    StartGame();
    StandInForTheScreens();
    const int rooms = static_cast<int>(GameConfig::GetStage(1)->listData.size());
    StartRun(rooms);
    ASSERT_FALSE(Run().listMonster.empty());
    const int walletBefore = Wallet().CoinData();
    Run().charCoin = 300;  // the run's earlier rooms

    const std::vector<engine::LifeRef<engine::GameObject>> monsters = Run().listMonster;
    for (const auto& held : monsters) held->GetComponent<EnemyBase>()->Dead(true);
    EXPECT_TRUE(Run().finalBossDown);
    const float health = Run().mainCharacter->health;
    Strike(HitSource::Trap);
    EXPECT_EQ(Run().mainCharacter->health, health);
    // the boss's death animation plays out (a second) before the run takes it away
    for (int i = 0; i < 120 && !Run().listMonster.empty(); ++i) Frames(1);
    EXPECT_TRUE(Run().listMonster.empty());
    AwaitClear();
    EXPECT_TRUE(Run().isWin);
    ASSERT_TRUE(Run().npc) << "the magician";
    EXPECT_EQ(Run().npc->name.rfind("NPC_2", 0), 0u);
    Frames(40);
    EXPECT_TRUE(choices.empty()) << "no ability choice after the final boss";
    const int coins = Run().charCoin;
    const int earned = Battle().userXp + Run().staticExp;

    ASSERT_FALSE(WalkThroughGate());
    EXPECT_FALSE(Run().isPlaying);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0].room, rooms);
    EXPECT_EQ(wins[0].chapter, 1);
    EXPECT_GE(wins[0].accountLevel, 1);
    EXPECT_EQ(payouts, 1);
    EXPECT_TRUE(payoutInOneWrite);
    EXPECT_TRUE(Run().isUnlockNewChapter);
    EXPECT_EQ(Run().chapterId, 2);
    const auto stored = Stored<Data::Battle>();
    EXPECT_EQ(stored.highestChapter, 1);
    EXPECT_EQ(stored.selectChapter, 2);
    EXPECT_EQ(stored.selectRoom, 0) << "paid and reset: no resume of a finished run";
    EXPECT_EQ(Stored<Data::User>().coin, walletBefore + coins);
    EXPECT_GT(earned, 0);

    // the result screen's tap
    Run().BacktoHomeScreen();
    EXPECT_FALSE(Run().mainCharacter.IsSpawned());
}

// A death the hero's own abilities do not absorb: the run's one revive offer, else the loss. The loss records the
// run's coins and experience and pays them with the record.
TEST_F(RoomClearTest, AFinalDeathOffersOneReviveThenLoses) {
    StartGame();
    struct Case {
        const char* name;
        bool reviveScreen;
        bool accept;
    };
    const Case cases[] = {
        {"no revive screen", false, false}, {"offer declined", true, false}, {"revived, then dead again", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offers.clear();
        losses.clear();
        payouts = 0;
        StandInForTheScreens();
        if (!c.reviveScreen) RunScreens::reviveUIPopup = nullptr;
        StartRun(1);
        Run().charCoin = 120;

        Strike();
        AwaitDeath();
        if (c.reviveScreen) {
            ASSERT_EQ(offers.size(), 1u);
            EXPECT_FALSE(Run().isLose);
            if (c.accept) {
                offers[0].revive();
                Frames(20);
                EXPECT_FALSE(Run().mainCharacter->IsDead());
                EXPECT_GT(Run().mainCharacter->health, 0);
                Frames(140);  // the revive's 2 s of invulnerability
                Strike();
                AwaitDeath();
                EXPECT_EQ(offers.size(), 1u) << "one revive per run";
            } else {
                offers[0].cancel();
            }
        }
        EXPECT_TRUE(Run().isLose);
        EXPECT_FALSE(Run().isPlaying);
        ASSERT_EQ(losses.size(), 1u);
        EXPECT_EQ(losses[0].room, 1);
        EXPECT_EQ(payouts, 1);
        EXPECT_TRUE(payoutInOneWrite);
        EXPECT_EQ(Stored<Data::Battle>().selectRoom, 0);
        Run().BacktoHomeScreen();
    }
}

// The loss's record before the payout: the run's coins as counted, the account experience with the chapter's
// share, a new furthest room of a chapter not yet cleared.
TEST_F(RoomClearTest, TheLossRecordsWhatTheRunEarned) {
    StartGame();
    StandInForTheScreens();
    RunScreens::abilityUIScreen = nullptr;  // the level-ups go on unchosen
    Data::Battle atPayout;
    RunScreens::applyReward = [&atPayout] { atPayout = Battle(); };
    StartRun(1);
    KillEveryWave();
    AwaitClear();
    ASSERT_TRUE(WalkThroughGate());
    const int xp = Battle().userXp;
    Strike();
    AwaitDeath();
    RunScreens::Action cancel = offers.at(0).cancel;
    cancel();
    EXPECT_EQ(atPayout.coin, Run().charCoin);
    EXPECT_EQ(atPayout.userXp, xp + Run().staticExp);
    EXPECT_EQ(atPayout.highestRoom, 1);
    EXPECT_EQ(Stored<Data::Battle>().coin, Run().charCoin) << "written with the payout";
}

}  // namespace
