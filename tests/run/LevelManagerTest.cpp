// Whole runs over the shipped chapters: the tutorial run, chapter 1 room after room through the gates with the run
// record on disk after each gate, a resume after the process was killed, and runs abandoned for missing data.

#include "RunTestSupport.h"
#include "core/ui/NoticeUIPopup.h"
#include "engine/core/Debug.h"
#include "run/NPCController.h"

#include <algorithm>
#include <cmath>

namespace {

using run_test::RunTest;

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const std::string& what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Room after room: each built from its stage row and map (model by height, hero at its start, every wave at once
// where the map puts it, with the stage's bonuses, obstacles on the map plane), the record stored at each gate.
TEST_F(RunTest, ChapterOneRunsRoomAfterRoomThroughTheGatesToTheBoss) {
    StartGame();
    Battle().selectChapter = 1;
    Run().OnClickPlayButton(true, true);
    ASSERT_TRUE(Run().isPlaying);
    ASSERT_TRUE(Run().mainCharacter.IsSpawned());
    EntityBase* hero = Run().mainCharacter.Get();
    EXPECT_EQ(Run().currentRoom->name.rfind("Chapter1Room11x15", 0), 0u);
    EXPECT_TRUE(Run().listMonster.empty()) << "the intro room of chapter 1 is empty";
    ExpectNear(hero->transform().position(), {0, 0, 0}, "intro start");

    const Config::Stage* stages = GameConfig::GetStage(1);
    ASSERT_NE(stages, nullptr);
    const int rooms = static_cast<int>(stages->listData.size());
    for (int room = 1; room <= rooms; ++room) {
        ASSERT_TRUE(WalkThroughGate()) << "room " << room - 1 << " let the hero through";
        const std::string where = "room " + std::to_string(room);
        ASSERT_EQ(Run().currentRoomIndex, room);
        EXPECT_EQ(Run().mainCharacter.Get(), hero) << "one hero for the whole run";
        EXPECT_EQ(Stored<Data::Battle>().selectRoom, room - 1) << where << ": the record of the gate is on disk";

        const Config::StageBase* row = stages->GetData(room);
        ASSERT_NE(row, nullptr) << where;
        ASSERT_TRUE(Run().roomData) << where;
        const RoomData& map = *Run().roomData;
        EXPECT_EQ(Run().currentRoom->name.rfind(GameMaster::GetRoomModelName(1, map.height), 0), 0u) << where;
        ExpectNear(hero->transform().position(), map.HeroStart(), where + ": hero start");
        EXPECT_EQ(Run().listProps.size(), map.listObstacle.size()) << where;

        const auto units = MapMonsters();
        // the breakable props hold the room too; they stand first in the list, as the room placed them first
        const auto props = static_cast<std::size_t>(
            std::count_if(map.listObstacle.begin(), map.listObstacle.end(),
                          [](const RoomData::UnitData& unit) { return unit.id == 1006 || unit.id == 1007; }));
        ASSERT_EQ(Run().listMonster.size(), props + units.size()) << where << ": every wave at once";
        for (std::size_t i = 0; i < units.size(); ++i) {
            auto* monster = Run().listMonster[props + i]->GetComponent<EnemyBase>();
            ASSERT_NE(monster, nullptr) << where;
            // spawned inside the gate's frame, a monster may have taken its first step
            ExpectNear(monster->transform().position(), RoomData::MonsterPosition(units[i]), where + ": monster", 0.1f);
            const auto* monsterRow = GameConfig::Get<Config::Monster>()->GetData(units[i].id);
            EXPECT_EQ(monster->stats.hp.baseValue, monsterRow->baseHp + monsterRow->baseHp * (row->maxHp / 100))
                << where;
            EXPECT_FLOAT_EQ(monster->moveSpeed, monsterRow->speed) << where;
            EXPECT_TRUE(monster->isVisible && monster->Hero() == hero) << where;
        }

        if (row->roomType == RoomType::Empty) {
            EXPECT_TRUE(Run().listMonster.empty()) << where;
            int npcs = 0;
            for (auto* controller : scene.FindObjectsOfType<NPCController>()) npcs += controller->isActiveAndEnabled();
            EXPECT_EQ(npcs, 2) << where << ": the angel and the devil";
        } else {
            ASSERT_FALSE(Run().listMonster.empty()) << where;
            Frames(40);
            EXPECT_FALSE(Run().roomControl->IsGateOpen()) << where << ": closed while monsters live";
            KillEveryWave();
            EXPECT_TRUE(Run().listMonster.empty()) << where;
        }
    }
    EXPECT_EQ(stages->GetData(rooms)->roomType, RoomType::Boss);
    EXPECT_TRUE(Run().cleared);
    Frames(40);  // the clear's payout, then the magician
    EXPECT_TRUE(Run().isWin);
    // the boss room's gate wins the run and (with no result screen to tap) leads home, not to a room after the last
    const int before = Run().currentRoomIndex;
    EXPECT_FALSE(WalkThroughGate());
    EXPECT_EQ(before, rooms);
    EXPECT_FALSE(Run().isPlaying);
    EXPECT_FALSE(Run().mainCharacter.IsSpawned());
    EXPECT_EQ(Battle().selectRoom, 0);
}

// The first run of a new player: tutorial rooms 0 to 2 (room 1 and 2 with the tutorial monster at bare table
// values), then the chapter's stage table from room 3; reaching room 2 passes the tutorial.
TEST_F(RunTest, TheTutorialRunStartsAtLaunchAndJoinsTheStageTableAtRoomThree) {
    StartGame(false);
    Run().Init();
    ASSERT_TRUE(Run().isPlaying);
    EXPECT_EQ(Run().currentRoomIndex, 0);
    EXPECT_FALSE(Run().roomData);
    ExpectNear(Run().mainCharacter.Get()->transform().position(), {0, 0, 0}, "tutorial room 0");

    ASSERT_TRUE(WalkThroughGate());
    ASSERT_EQ(Run().listMonster.size(), 1u);
    auto* monster = Run().listMonster[0]->GetComponent<EnemyBase>();
    const auto* row = GameConfig::Get<Config::Monster>()->GetData(101);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(monster->stats.hp.baseValue, row->baseHp);
    EXPECT_EQ(monster->stats.damageBody.baseValue, row->baseMeleeDmg);
    ExpectNear(Run().mainCharacter.Get()->transform().position(), {0, 0, -4}, "tutorial room 1");
    EXPECT_FALSE(User().isPassTutorial);
    KillEveryWave();

    ASSERT_TRUE(WalkThroughGate());
    EXPECT_TRUE(User().isPassTutorial);
    KillEveryWave();
    ASSERT_TRUE(WalkThroughGate());
    EXPECT_EQ(Run().currentRoomIndex, 3);
    ASSERT_NE(Run().stageBase, nullptr);
    EXPECT_EQ(Run().stageBase->id, 3);
    EXPECT_EQ(Run().listMonster.size(), MapMonsters().size());
}

// Killed after a gate, the game resumes in the room left through that gate: empty, open, paying nothing again;
// the hero with its health, level, experience, the devil's price and exactly the abilities held at that gate.
TEST_F(RunTest, ARunKilledAfterAGateResumesAsItPassedThatGate) {
    StartGame();
    Battle().selectChapter = 1;
    const auto restartManagers = [] {
        UserManager::Instance().Init();
        TalentManager::Instance().Init();
        EquipManager::Instance().Init();
        Run().battleData = nullptr;
    };
    const int baseHp = Run().GetStatsFromHeroConfig().hp.baseValue;
    const bool killed = KilledRightAfter([&] {
        restartManagers();
        Battle().selectChapter = 1;
        Run().OnClickPlayButton(true, true);
        for (int room = 0; room < 2; ++room) {
            if (!WalkThroughGate()) return false;
            KillEveryWave();
        }
        Battle().listAbility = {1, 2};  // picked in room 2
        Battle().listAbilityNPC = {1, 2};
        if (!WalkThroughGate()) return false;
        KillEveryWave();
        Frames(40);  // the clear's payout first
        // room 3: a level-up, a hit, the devil, two picks (one a repeat)
        Run().mainCharacter->level = 3;
        Run().mainCharacter->exp = 40;
        Run().mainCharacter.SetHealth(450);
        Run().devilHpCost = 120;
        Battle().listAbility = {1, 2, 1, 5};
        Battle().listAbilityNPC = {1, 5};
        if (!WalkThroughGate()) return false;
        // room 4: one more pick, saved by a pause, then the crash
        Battle().listAbility.push_back(7);
        Battle().listAbilityNPC.push_back(7);
        return GameData::Save<Data::Battle>();
    });
    ASSERT_TRUE(killed);
    restartManagers();
    ASSERT_EQ(Battle().selectRoom, 3);

    Run().ResumeSession();
    ASSERT_TRUE(Run().isPlaying);
    EXPECT_EQ(Run().currentRoomIndex, 3);
    EXPECT_TRUE(Run().listMonster.empty()) << "rebuilt without its monsters";
    EXPECT_TRUE(Run().cleared) << "its clear was paid before the crash";
    EntityBase* hero = Run().mainCharacter.Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Run().mainCharacter.Health(), 450);
    EXPECT_EQ(Run().mainCharacter->level, 3);
    EXPECT_EQ(Run().mainCharacter->exp, 40);
    EXPECT_EQ(Run().mainCharacter->maxExp, Run().NextLevelExp(2)) << "the threshold a continuous run has at level 3";
    EXPECT_EQ(hero->stats.hp.baseValue, baseHp - 120);
    EXPECT_EQ(Run().devilHpCost, 120);
    std::vector<int> expected;  // the equipment's abilities come with the hero, then the run's
    for (const auto& ability : Inventory().GetListEquipAbilityID()) expected.push_back(ability->id);
    expected.insert(expected.end(), {1, 2, 1, 5});
    std::vector<int> installed;
    for (const auto& ability : hero->abilityList) installed.push_back(ability->id);
    EXPECT_EQ(installed, expected);
    EXPECT_EQ(Battle().listAbility, (std::vector<int>{1, 2, 1, 5}));
    EXPECT_TRUE(Battle().listAbilityNPC.empty());

    for (int i = 0; i < 40; ++i) Frames(1);
    EXPECT_TRUE(Run().roomControl->IsGateOpen());
    ASSERT_TRUE(WalkThroughGate());
    EXPECT_EQ(Run().currentRoomIndex, 4);
    EXPECT_EQ(Run().listMonster.size(), MapMonsters().size()) << "the next room is a new room";
    EXPECT_EQ(Stored<Data::Battle>().devilHpCost, 120);
}

// Missing run data never crashes a run: it ends at home with the notice, one log line, and the record cleared.
class AbandonedRunTest : public RunTest {
protected:
    void ExpectAbandoned(int chapter) {
        Battle().selectChapter = chapter;
        Battle().coin = 50;
        bool homeShown = false;
        LevelManager::showHomeScreens = [&homeShown](bool shown) { homeShown = shown; };
        std::vector<std::string> errors;
        engine::Debug::SetSink([&errors](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
        {
            const engine::Debug::ScopedSilence quiet;
            Run().OnClickPlayButton(true, true);
            if (Run().isPlaying) (void)WalkThroughGate();
        }
        engine::Debug::SetSink(nullptr);
        EXPECT_FALSE(Run().isPlaying);
        EXPECT_FALSE(Run().mainCharacter.IsSpawned());
        EXPECT_FALSE(Run().currentRoom);
        EXPECT_TRUE(homeShown);
        EXPECT_EQ(Battle().coin, 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("run abandoned"), std::string::npos) << errors[0];
        auto* notice = PopupManager::Get<NoticeUIPopup>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->IsOpen());
    }
};

TEST_F(AbandonedRunTest, AChapterOutOfRange) {
    StartGame();
    BuildDialogs();
    ExpectAbandoned(40);
}

TEST_F(AbandonedRunTest, AMissingRoomMap) {
    StartGame();
    BuildDialogs();
    std::filesystem::remove(data.Path() / "DataMap" / "Chapter1" /
                            (GameMaster::GetRoomDataPath(1, 1, GameConfig::GetStage(1)->GetData(1)->listRandom[0],
                                                         GameConfig::GetStage(1)->GetData(1)->roomType)
                                 .substr(std::string("DataMap/Chapter1/").size()) +
                             ".json"));
    ExpectAbandoned(1);
}

// Home: the hero, the room and every pooled object of the room go; the record is reset; a new run spawns a new
// hero.
TEST_F(RunTest, GoingHomeClearsTheRunAndTheNextRunHasANewHero) {
    StartGame();
    Battle().selectChapter = 1;
    Run().OnClickPlayButton(true, true);
    ASSERT_TRUE(WalkThroughGate());
    const engine::LifeRef<CharacterControl> first = Run().mainCharacter.entity;
    const std::vector<engine::LifeRef<engine::GameObject>> monsters = Run().listMonster;
    ASSERT_FALSE(monsters.empty());
    Run().BacktoHomeScreen();
    Frames(1);
    EXPECT_FALSE(Run().isPlaying);
    EXPECT_FALSE(first);
    for (const auto& monster : monsters) EXPECT_FALSE(monster) << "parked with its pool group";
    EXPECT_FALSE(Run().currentRoom);
    EXPECT_EQ(Run().currentRoomIndex, 0);
    EXPECT_EQ(Battle().selectRoom, 0);

    Run().OnClickPlayButton(true, true);
    ASSERT_TRUE(Run().mainCharacter.IsSpawned());
    EXPECT_NE(Run().mainCharacter.entity, first);
}

// The room selection for tests: every new run, the first launch's tutorial run included, starts in the chosen
// chapter and room, built from its stage row; a resumed run still starts in its saved room.
TEST_F(RunTest, TheTestRoomSelectionStartsEveryNewRunThere) {
    StartGame(false);
    Run().testChapter = 2;
    Run().testRoom = 5;
    Run().Init();
    ASSERT_TRUE(Run().isPlaying);
    EXPECT_EQ(Run().chapterId, 2);
    EXPECT_EQ(Run().currentRoomIndex, 5);
    ASSERT_NE(Run().stageBase, nullptr);
    EXPECT_EQ(Run().stageBase, GameConfig::GetStage(2)->GetData(5));
    EXPECT_EQ(Run().listMonster.size(), MapMonsters().size());
    Run().BacktoHomeScreen();
    Frames(1);

    Battle().selectRoom = 6;
    Battle().selectChapter = 2;
    Run().testRoom = 9;
    Run().ResumeSession();
    ASSERT_TRUE(Run().isPlaying);
    EXPECT_EQ(Run().currentRoomIndex, 6) << "a resume rebuilds the saved room";
}

}  // namespace
