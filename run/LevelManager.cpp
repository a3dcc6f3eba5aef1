/*
 * Runs one playthrough from the first room to the return home. OnClickPlayButton loads the
 * chapter's figures and calls SpawnRoom, which picks a template, builds the room, places the hero
 * and fills in monsters; walking through the open gate calls PassGate, which saves, clears the map
 * and spawns the next index. The hero lives across rooms, while everything else in a room is
 * thrown away by ClearMap. Any failure to build a room goes through AbandonRun, which already
 * returns home, so callers must stop at once when SpawnRoom returns false. ResumeSession takes the
 * same path without monsters and then restores the saved hero.
 */
#include "run/LevelManager.h"

#include "combat/CameraController.h"
#include "combat/CharacterControl.h"
#include "combat/EnemyBase.h"
#include "combat/HeroHooks.h"
#include "combat/Target.h"
#include "core/AudioManager.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameHooks.h"
#include "core/GameLanguage.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "progression/EquipManager.h"
#include "progression/TalentManager.h"
#include "run/NPCController.h"
#include "run/RoomControl.h"
#include "run/RoomData.h"
#include "run/RunHud.h"
#include "services/AdsExtension.h"
#include "services/Tracking.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The pool groups a room fills; all are emptied when a room is left.
constexpr const char* roomGroups[] = {"Enemies", "Bullets", "Particles", "Collectibles", "NPC", "Abilities"};

const engine::GameObject* Asset(std::string_view list, std::string_view name) {
    return GameResource::Get(list).GetResource<engine::GameObject>(name);
}

}  // namespace

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    // Lets combat code summon monsters through a hook instead of calling the run directly. The
    // manager is looked up at each call, so a summon with no run manager present yields null.
    EnemyBase::spawnMonster = [](const engine::GameObject& monsterTemplate, engine::Vector3 position, int id,
                                 bool isSummoning) -> EnemyBase* {
        LevelManager* run = Existing();
        return run ? run->SpawnMonster(monsterTemplate, position, id, isSummoning) : nullptr;
    };
}

void LevelManager::OnDestroy() {
    // Taken out before the base class tears the singleton down, so no summon can enter a manager
    // that is going away.
    EnemyBase::spawnMonster = nullptr;
    Singleton<LevelManager>::OnDestroy();
}

void LevelManager::OnApplicationQuit() {
    Singleton<LevelManager>::OnApplicationQuit();
    // Quitting in the middle of the tutorial marks it as passed in the live record.
    if (auto* user = GameData::Load<Data::User>()) user->isPassTutorial = true;
    engine::Time::SetTimeScale(1);
}

// start-up and runs

void LevelManager::Init() {
    battleData = GameData::Load<Data::Battle>();
    if (TutorialPassed()) return;
    // A player who has not passed the tutorial goes straight into a run, without the home screen's
    // Play button. The call also sets chapterId, which the last report below needs.
    OnClickPlayButton(true, true);
    Tracking::UserLevel(1);
    Tracking::UserHighestRoom(0);
    Tracking::UserHighestChapter(chapterId);
}

bool LevelManager::TutorialPassed() const {
    const auto* user = GameData::Load<Data::User>();
    // No user record counts as passed, so missing data leads to the normal game and not to the
    // tutorial.
    return !user || user->isPassTutorial;
}

void LevelManager::OnClickPlayButton(bool spawnRoomWithMonster, bool spawnWithNPC) {
    if (!battleData) battleData = GameData::Load<Data::Battle>();
    chapterId = battleData ? battleData->selectChapter : 1;
    // The test values apply to fresh runs only. ResumeSession passes false, which keeps the
    // chapter and room of the saved run.
    if (spawnRoomWithMonster && testChapter > 0) chapterId = testChapter;
    if (spawnRoomWithMonster && testRoom > 0) currentRoomIndex = testRoom;
    // Arms AbandonRun again; it ignores calls while this flag is set, and a failure in this new
    // run must be handled.
    abandoning_ = false;
    if (showHomeScreens) showHomeScreens(false);
    RunHud::Open();
    EnableSlider(true);

    // the run's experience, from the chapter's rows
    const auto* expDrop = GameConfig::Get<Config::ExpDrop>();
    const auto* chapters = GameConfig::Get<Config::Chapter>();
    // Chapters count from 1 and rows from 0, so chapter 3 reads index 2. Chapter 0 would wrap to a
    // huge index here, but the test below refuses anything under 1 before the index is used.
    const auto chapterIndex = static_cast<std::size_t>(chapterId - 1);
    if (!expDrop || !expDrop->GetData(chapterId) || !chapters || chapterId < 1 ||
        chapterIndex >= chapters->listData.size()) {
        AbandonRun("chapter " + std::to_string(chapterId) +
                   " has no row in DataCSV/ExpDropConfig or DataCSV/ChapterConfig");
        return;
    }
    roomToMaxLevel = expDrop->GetRandomRoomToMaxLevel(chapterId);
    if (roomToMaxLevel < 1) {
        AbandonRun("chapter " + std::to_string(chapterId) + ": DataCSV/ExpDropConfig gives no room to the top level");
        return;
    }
    expPerRoomInGame = expDrop->GetExpGainPerRoom(roomToMaxLevel);
    const Config::ChapterBase& chapter = chapters->listData[chapterIndex];
    expPerRoomPerGame = chapter.xpPerRoom;
    staticExp = chapter.staticXp;

    // On false the run was already abandoned and the home screen is up; going on would mark a run
    // as playing that has no room.
    if (!SpawnRoom(spawnRoomWithMonster, spawnWithNPC)) return;
    RunHud::SetLevel(1, 0, false);
    // Adds to a counter that ClearAll left at 0: a new run starts from the record's coins, and a
    // resumed one shows what was collected before.
    UpdateCoinText(battleData ? battleData->coin : 0);
    onHitParticle = Asset("ParticlePrefab", "BasicHit");
    onHitElement = Asset("ParticlePrefab", "Hit_Element");
    onHitSoundId = 12;
    if (auto* audio = AudioManager::Existing()) audio->StopMusic(0);
    // Set last, once the room and the hero have been set up. ResumeSession reads it to learn
    // whether the start went through.
    isPlaying = true;
}

void LevelManager::ResumeSession() {
    if (!battleData) battleData = GameData::Load<Data::Battle>();
    if (!battleData) return;
    Data::Battle& record = *battleData;
    // Must be set before the call below, which spawns whatever room this index names. Both flags
    // are false, so the room comes up without its monsters and without the NPCs of an Empty room.
    currentRoomIndex = record.selectRoom;
    OnClickPlayButton(false, false);
    if (!isPlaying || !mainCharacter.IsSpawned()) return;

    // the hero as it passed the last gate; the devil's price stays paid
    devilHpCost = record.devilHpCost;
    CharacterControl& hero = *mainCharacter.Get();
    // The hero has just been built with full stats, so the price is taken from the base health
    // again. This precedes Recalculate, which then works from the reduced base.
    hero.stats.hp.baseValue -= devilHpCost;
    hero.level = std::max(1, record.heroLevel);
    hero.exp = record.battleXp;
    hero.maxExp = hero.level >= hero.maxLevel ? 0 : ThresholdAtLevel(hero.level);
    if (hero.level >= hero.maxLevel) HeroHooks::LabelLevelEnable(false);
    const bool top = hero.level >= hero.maxLevel;
    const int next = NextLevelExp(hero.level);
    // The bar takes a fraction: 30 experience of 120 fills a quarter. At the top level, or when
    // the table gives no positive threshold, it shows 0 and avoids a division by zero.
    RunHud::SetLevel(hero.level, top || next <= 0 ? 0 : static_cast<float>(hero.exp) / static_cast<float>(next), top);

    // exactly the abilities held at the gate: each pick since is taken out once, the rest installed
    std::vector<int> held = record.listAbility;
    for (const int picked : record.listAbilityNPC) {
        // Takes out one copy per pick, not every copy. With abilities 3, 7, 7 held and 7 picked
        // since the gate, 3 and 7 remain.
        if (const auto found = std::find(held.begin(), held.end(), picked); found != held.end()) held.erase(found);
    }
    // The record takes over the corrected list and the picks are emptied together; otherwise a
    // second resume would subtract the same picks again.
    record.listAbility = held;
    record.listAbilityNPC.clear();
    for (const int id : held) {
        // An id for which no ability can be created is skipped, and the hero keeps the others.
        if (auto ability = GameMaster::CreateInstanceAbilityClass(id)) mainCharacter.InstallAbility(std::move(ability));
    }
    mainCharacter.Recalculate();
    // The saved health goes in after the abilities are installed and the stats recalculated, so it
    // is set on the hero's final stats and not on the bare ones.
    mainCharacter.SetHealth(record.heroHp);

    // the room was passed: it pays nothing again, and its gate stands open
    cleared = true;
    // A run saved at the gate of room 7 stands in room 7 again; walking through leads to room 8 by
    // way of PassGate, as in a normal run.
    if (RoomControl* room = roomControl.Get()) room->OpenGate();
}

// Looks one level back but never below 1: level 5 asks for the figure of level 4, and levels 1 and
// 2 both ask for that of level 1.
int LevelManager::ThresholdAtLevel(int level) const { return NextLevelExp(std::max(1, level - 1)); }

void LevelManager::ClearBattleData() {
    if (!battleData) battleData = GameData::Load<Data::Battle>();
    if (battleData) battleData->Reset();
}

void LevelManager::BacktoHomeScreen() {
    isPlaying = false;
    if (isUnlockNewChapter && openChapterUnlock) {
        // The unlock screen answers later, when this manager may be gone, so the callback holds a
        // Ref and tests it. The way home waits for that answer, and the flag is cleared first so
        // the same unlock is not shown again.
        const engine::Ref<LevelManager> self(this);
        openChapterUnlock(chapterId, [self] {
            if (LevelManager* run = self.Get()) {
                run->isUnlockNewChapter = false;
                run->HomeScreen();
            }
        });
        return;
    }
    HomeScreen();
}

void LevelManager::HomeScreen() {
    RunHud::DespawnLabels();
    RunHud::Close();
    if (showHomeScreens) showHomeScreens(true);
    // Every way home passes here, an abandoned run included, so leaving a tutorial run ends the
    // tutorial.
    if (auto* passed = GameData::Load<Data::User>()) passed->isPassTutorial = true;
    GameUpdate::ResumeAll();
    // a win of a player who has not rated asks for a rating (the home screen's prompt); otherwise the home
    // tutorial's next step or the daily gift
    const auto* user = GameData::Load<Data::User>();
    if (!isWin || !user || user->isVoted || !openRating) {
        GameMaster::TriggerTutorial();
    } else {
        openRating();
    }
    // Comes after the choice above because it sets isWin back to false; cleared earlier, a win
    // would never lead to the rating prompt.
    ClearAll();
    if (battleData) battleData->Reset();
    // the home screen has its music again
    if (auto* audio = AudioManager::Existing()) audio->PlayMusic(homeMusic);
}

void LevelManager::AbandonRun(const std::string& reason) {
    // Guards against a second failure reported while the first is being handled, which would go
    // home and show the notice twice. The flag stays set until the next run starts.
    if (abandoning_) return;
    abandoning_ = true;
    engine::Debug::LogError("run abandoned: " + reason);
    // The reason goes to the log while the player gets a general notice. That notice opens after
    // HomeScreen, on top of the restored home screens.
    isPlaying = false;
    HomeScreen();
    if (auto* notice = PopupManager::Get<NoticeUIPopup>()) {
        notice->InitUI(GameLanguage::LoadText("label_notice"), GameLanguage::LoadText(dataNoticeKey), nullptr, nullptr);
    }
}

// rooms

const engine::GameObject* LevelManager::ChooseRoomTemplate(std::string& error) {
    // Three sources are tried in order: the chapter's own intro room for room 0, the tutorial
    // rooms 0 to 2 while the tutorial is not passed, and the chapter's stage table for the rest.
    // On failure the result is null and error says why.
    const int r = currentRoomIndex;
    const int c = chapterId;
    // Cleared first so that a room without a stage row does not inherit the previous room's type
    // or map; SpawnRoom reads a null stageBase as an intro room.
    stageBase = nullptr;
    roomData = nullptr;
    if (r == 0 && TutorialPassed()) {
        // The cast wraps for chapter 0, so the test for c below 1 has to come before the index is
        // compared or used.
        const auto index = static_cast<std::size_t>(c - 1);
        if (c < 1 || index >= roomZero.size() || !roomZero[index]) {
            error = "chapter " + std::to_string(c) + " has no intro room";
            return nullptr;
        }
        return roomZero[index];
    }
    if (r >= 0 && r <= 2 && !TutorialPassed()) {
        const auto index = static_cast<std::size_t>(r);
        if (index >= listTutorialRooms.size() || !listTutorialRooms[index]) {
            error = "tutorial room " + std::to_string(r) + " is missing";
            return nullptr;
        }
        return listTutorialRooms[index];
    }

    // a room of the chapter's stage table
    stageConfig = GameConfig::GetStage(c);
    const std::string where = "chapter " + std::to_string(c) + " room " + std::to_string(r);
    if (!stageConfig || stageConfig->listData.empty()) {
        error = where + ": no stage table DataCSV/StageChapter" + std::to_string(c);
        return nullptr;
    }
    stageBase = stageConfig->GetData(r);
    if (!stageBase) {
        error = where + ": no row in DataCSV/StageChapter" + std::to_string(c);
        return nullptr;
    }
    if (stageBase->listRandom.empty()) {
        error = where + ": the stage row lists no map variant";
        return nullptr;
    }
    // The empty list was refused just above, so there is a first entry to take. The same variant
    // number then goes into both the map lookup and the error text.
    const int variant = stageBase->listRandom.front();
    roomData = GameMaster::GetRoomData(c, r, variant, stageBase->roomType);
    if (!roomData) {
        error = where + ": no room map " + GameMaster::GetRoomDataPath(c, r, variant, stageBase->roomType);
        return nullptr;
    }
    if (const auto* coinDrop = GameConfig::Get<Config::CoinDrop>()) {
        const int rows = static_cast<int>(stageConfig->listData.size());
        coinPerRoom = coinDrop->GetCoinDropByRoom(c, coinDrop->GetRandomTotalCoinDrop(c), r, rows);
    }
    const engine::GameObject* model = GameMaster::GetRoomModel(c, roomData->height);
    if (!model) error = where + ": no room model " + GameMaster::GetRoomModelName(c, roomData->height);
    return model;
}

bool LevelManager::SpawnRoom(bool spawnWithMonster, bool spawnWithNPC) {
    const int r = currentRoomIndex;
    const int c = chapterId;
    // Read once on entry, because entering tutorial room 2 sets the flag further down; the
    // branches below must judge by the state the room was chosen with.
    const bool passed = TutorialPassed();
    cleared = false;

    // the entry counts for analytics first
    if (auto* tracking = GameData::Load<Data::Tracking>()) {
        tracking->AddRecord(c, r);
        Tracking::InGame(c, r, tracking->GetRecord(c, r).count);
    }

    // the room's model
    std::string error;
    const engine::GameObject* model = ChooseRoomTemplate(error);
    if (!model) {
        AbandonRun(error);
        return false;
    }
    engine::GameObject& room = scene().Instantiate(*model);
    // Stored before the RoomControl test, so that the clean-up behind AbandonRun finds the new
    // room and destroys it.
    currentRoom = &room;
    roomControl = room.GetComponent<RoomControl>();
    if (!roomControl) {
        AbandonRun("room model " + room.name + " has no RoomControl");
        return false;
    }

    // rooms the game maps itself
    if (!passed && (r == 1 || r == 2)) {
        // The tutorial rooms have no map file, so a bare RoomData with a height stands in for it,
        // and the single monster is spawned by hand. Without roomData the hero would start at the
        // origin.
        roomData = std::make_shared<RoomData>();
        roomData->height = 15;
        if (tutorialMonster) SpawnMonster(*tutorialMonster, {0, 0, 0}, 101, false);
        if (r == 2) {
            // Entering the second fighting room already counts as passing the tutorial, not
            // clearing it.
            if (auto* user = GameData::Load<Data::User>()) user->isPassTutorial = true;
        }
    } else if (r == 0 && c < 2) {
        // The opening room of chapter 1 has nothing to fight, so its gate opens at once. roomData
        // stays null here, which places the hero at the origin and spawns no monsters.
        roomControl->OpenGate();
    } else if (r == 0) {
        roomData = std::make_shared<RoomData>();
        roomData->height = 21;
        SummonNPC(openRandomWheel, "NPC_2", roomData->MagicianPosition(), [this] {
            if (RoomControl* gate = roomControl.Get()) gate->OpenGate();
        });
        roomControl->OpenGate();
    }
    RunHud::SetProgressAlpha(0.35f);

    // the encounters of an Empty room
    const RoomType type = stageBase ? stageBase->roomType : RoomType::Intro;
    // A resumed run passes false for the NPCs, so an encounter the hero already had before the
    // gate is not offered a second time.
    if (spawnWithNPC && stageBase && type == RoomType::Empty) {
        if (const auto* spark = Asset("ParticlePrefab", "AngelSpark")) {
            ObjectPool::Spawn(*spark, {0, 0.5f, 0}, engine::Quaternion(1, 0, 0, 0), "Particles");
        }
        SummonNPC(openAngel, "NPC_1", {1.2f, 0, 0}, nullptr);
        SummonNPC(openDevil, "NPC_3", {-1.2f, 0, 0}, nullptr);
        roomControl->OpenGate();
        GameHooks::PlaySound("sfx_16");
        RunHud::SetProgressAlpha(1);
        AdsExtension::ShowInterstitial("EmptyRoom");
    } else if (stageBase && (type == RoomType::MiniBoss || type == RoomType::Boss)) {
        RunHud::SetProgressAlpha(1);
    }

    // the room stands: obstacles, navigation, the hero, the waves
    const engine::Ref<LevelManager> self(this);
    // The gate may fire long after this call, so it holds a Ref to the manager and does nothing
    // once the manager is gone.
    roomControl->Init([self] {
        if (LevelManager* run = self.Get()) run->PassGate();
    });
    if (engine::Transform* content = roomControl->mainContent.Get()) SpawnProps(*content);
    RunHud::SetRoom(r);
    // The props were placed a moment ago. Their positions are passed on to physics before BakeMap
    // builds the navigation, so that it can take the new obstacles into account.
    engine::Physics::SyncTransforms();
    roomControl->BakeMap();
    RunHud::ShowJoystick(true);
    RunHud::ResetJoystick();
    SpawnPlayer();
    ResetCharacterPosition();
    // Monsters come after the hero, because SpawnMonster hands each one the current hero when it
    // is initialised.
    if (spawnWithMonster) SpawnListMonster();

    // the hero's room-entry abilities, once the room stands; a free choice in the intro room with talent 5
    if (stageBase && type != RoomType::Empty && r != 0) {
        // The hero is looked up again when the delay ends, since the run may have been left by
        // then and the hero destroyed.
        engine::RunAfterSeconds(*this, roomEntrySeconds, [self] {
            LevelManager* run = self.Get();
            if (CharacterControl* hero = run ? run->mainCharacter.Get() : nullptr)
                hero->TriggerAbilitiesAfterEnterRoom();
        });
    }
    const auto* talents = GameData::Load<Data::Talent>();
    if (r == 0 && talents && talents->Getlevel(5) >= 1) {
        // In the first room isPlaying turns true only after SpawnRoom has returned, so the test
        // passes thanks to the delay. It also keeps the panel from opening over the home screen
        // when the run ends within that second.
        engine::RunAfterSeconds(*this, 1.0f, [self] {
            if (LevelManager* run = self.Get(); run && run->isPlaying) run->ShowAbilityPanelAfterLevelUp();
        });
    }
    return true;
}

void LevelManager::SummonNPC(Action action, const std::string& npcName, engine::Vector3 position, Action onDoneAction) {
    const engine::GameObject* found = Asset("NPCPrefab", npcName);
    if (!found) {
        engine::Debug::LogError("NPC " + npcName + ": no template in the asset list NPCPrefab");
        return;
    }
    engine::GameObject& summoned = ObjectPool::Spawn(*found, position, engine::Quaternion(1, 0, 0, 0), "NPC");
    npc = &summoned;
    npcMet_ = false;
    if (auto* controller = summoned.GetComponent<NPCController>()) {
        const engine::Ref<LevelManager> self(this);
        // The given action is moved into the NPC and runs when its controller calls it; afterwards
        // npc is cleared, so the run no longer refers to an NPC that was dealt with.
        controller->action = [self, action = std::move(action)] {
            if (action) action();
            if (LevelManager* run = self.Get()) run->npc = nullptr;
        };
    }
    // Timed from the summoning, half a second later, whether or not the hero has met the NPC.
    if (onDoneAction) engine::RunAfterSeconds(*this, 0.5f, std::move(onDoneAction));
}

void LevelManager::SpawnPlayer() {
    // The hero is built in the first room and kept through all later ones; building again here
    // would lose level, abilities and health.
    if (mainCharacter.IsSpawned()) return;
    if (!heroTemplate) {
        engine::Debug::LogError("run: no hero template");
        return;
    }
    engine::GameObject& spawned = ObjectPool::Spawn(*heroTemplate);
    auto* hero = spawned.GetComponent<CharacterControl>();
    if (!hero) {
        engine::Debug::LogError("hero template " + spawned.name + " has no CharacterControl");
        ObjectPool::Despawn(spawned);
        return;
    }
    // Starts from an empty RunHero so that nothing noted for an earlier hero carries over, and
    // then attaches the new entity.
    mainCharacter = RunHero();
    mainCharacter.entity = hero;
    if (CameraController* camera = GameMaster::cameraController.Get()) camera->target = &hero->transform();
    hero->weaponID = GetHeroWeaponId();
    hero->InitStats(GetStatsFromHeroConfig());
    hero->OnInit();
    hero->maxExp = NextLevelExp(1);
    hero->level = 1;
    hero->exp = 0;
    const auto* expDrop = GameConfig::Get<Config::ExpDrop>();
    // The level cap is read from the first row of the table. Without rows it is 1, which puts the
    // hero at the top level from the start.
    hero->maxLevel = expDrop && !expDrop->listData.empty() ? expDrop->listData.front().limit : 1;
    hero->bulletId = 1;
    if (const EquipManager* equip = EquipManager::Existing()) {
        // Each ability is moved out of the list that the inventory returned, so the hero takes it
        // over and the list is left empty-handed.
        for (auto& ability : equip->GetListEquipAbilityID()) mainCharacter.InstallAbility(std::move(ability));
    }
    for (const int id : listAbilityCheat) {
        if (auto ability = GameMaster::CreateInstanceAbilityClass(id)) mainCharacter.InstallAbility(std::move(ability));
    }
    hero->resolveDeadCallback.Add({this, &LevelManager::OnHeroFinalDeath});
}

void LevelManager::ResetCharacterPosition() {
    EntityBase* hero = mainCharacter.Get();
    if (!hero) return;
    // Room 0 starts at the origin even when it has roomData, as the intro rooms of later chapters
    // do; other rooms use the start point of their map.
    const engine::Vector3 start = roomData && currentRoomIndex != 0 ? roomData->HeroStart() : engine::Vector3(0.0f);
    hero->transform().SetLocalPosition(start);
}

void LevelManager::SpawnListMonster() {
    if (!roomData) return;
    // The monsters of all waves are spawned at once. An id without a template is logged and
    // skipped, so one bad entry does not empty the room.
    for (const RoomData::WaveData& wave : roomData->listWaveData) {
        for (const RoomData::UnitData& unit : wave.listMonster) {
            const engine::GameObject* found = Asset("MonsterPrefab", std::to_string(unit.id));
            if (!found) {
                engine::Debug::LogError("monster " + std::to_string(unit.id) +
                                        ": no template in the asset list MonsterPrefab");
                continue;
            }
            SpawnMonster(*found, RoomData::MonsterPosition(unit), unit.id, false);
        }
    }
}

void LevelManager::SpawnProps(engine::Transform& holder) {
    if (!roomData) return;
    for (const RoomData::UnitData& unit : roomData->listObstacle) {
        const engine::GameObject* found = Asset("ElementPrefab", std::to_string(unit.id));
        if (!found) {
            engine::Debug::LogError("obstacle " + std::to_string(unit.id) +
                                    ": no template in the asset list ElementPrefab");
            continue;
        }
        engine::GameObject& prop = scene().Instantiate(*found, &holder);
        // Set after the prop was attached to the holder, so scale and position are relative to the
        // room's content and not to the world.
        prop.transform().SetLocalScale(engine::Vector3(1.0f));
        prop.transform().SetLocalPosition(RoomData::ObstaclePosition(unit));
        listProps.emplace_back(&prop);
    }
}

EnemyBase* LevelManager::SpawnMonster(const engine::GameObject& monsterTemplate, engine::Vector3 position, int id,
                                      bool isSummoning) {
    // Taken from the pool, so the object may have served before: stats, target and callbacks are
    // set up again here. An object without EnemyBase goes straight back to the pool, and callers
    // get null.
    engine::GameObject& spawned = ObjectPool::Spawn(monsterTemplate, "Enemies");
    spawned.transform().SetLocalPosition(position);
    auto* monster = spawned.GetComponent<EnemyBase>();
    if (!monster) {
        engine::Debug::LogError("monster template " + spawned.name + " has no monster base");
        ObjectPool::Despawn(spawned);
        return nullptr;
    }
    const auto* table = GameConfig::Get<Config::Monster>();
    // A missing row leaves the template's own speed in place.
    if (const Config::MonsterBase* row = table ? table->GetData(id) : nullptr) monster->moveSpeed = row->speed;
    monster->InitStats(GetStatsFromMonsterConfig(id));
    monster->OnInit(mainCharacter.Get());
    if (isSummoning) monster->unitType = UnitType::Summon;
    monster->onDeadCallback.Add({this, &LevelManager::OnMonsterDeathAction});
    const engine::Ref<LevelManager> self(this);
    const engine::LifeRef<EnemyBase> dying(monster);
    // Drops are made before the death is completed, while the monster can still be asked what it
    // was. Both handles are tested, because either the run or the monster may be gone when this
    // fires.
    monster->beforeDeadCallback.Add(engine::Delegate<void()>([self, dying] {
        LevelManager* run = self.Get();
        if (EnemyBase* dead = dying.Get(); run && dead) run->DropOnDeath(*dead);
    }));
    Target::Subscribe(*monster);
    // ClearMap and ClearAll find the monsters through this list to remove their handlers and
    // targets, so a monster missing from it would keep both.
    listMonster.emplace_back(&spawned);
    return monster;
}

engine::Vector3 LevelManager::ConnerPosition(int top, int bottom) const {
    return roomData ? roomData->Corner(top, bottom) : engine::Vector3(0.0f);
}

void LevelManager::EnableSlider(bool value) { RunHud::EnableSlider(value); }

void LevelManager::UpdateCoinText(int value) {
    // The value is a change, not a total: with 40 shown, a call with 15 shows 55.
    charCoin += value;
    RunHud::SetCoins(charCoin);
}

void LevelManager::PassGate() {
    // Saved before the index moves on, so the record names the room that was passed. The map is
    // cleared next, and only then is the new index spawned.
    SaveBattleData();
    mainCharacter.Reset();
    // The trail is off while the hero jumps to the next room's start and on again afterwards, so
    // the jump leaves no streak across the map.
    mainCharacter.SetMoveTrail(false);
    ClearMap();
    ++currentRoomIndex;
    // On false the run was reset and the hero destroyed, so nothing below may touch the hero.
    if (!SpawnRoom(true, true)) return;
    ResetCharacterPosition();
    mainCharacter.SetMoveTrail(true);
    mainCharacter.AimNearest();
    mainCharacter.OnJoystickRelease();
    // These once-per-room marks are lifted after the new room stands, so it can pay its own
    // rewards.
    droppedHeart = false;
    grantedExp = false;
    grantedReward = false;
}

// the run record

void LevelManager::SaveBattleData() {
    if (!battleData) return;
    Data::Battle& record = *battleData;
    record.selectChapter = chapterId;
    record.selectRoom = currentRoomIndex;
    record.battleXp = mainCharacter.Exp();
    record.heroHp = mainCharacter.Health();
    record.heroLevel = mainCharacter.Level();
    record.devilHpCost = devilHpCost;
    // Abilities picked before this gate now belong to the saved state. Emptying the list keeps a
    // resume from taking them out; picks made after the gate are collected afresh.
    record.listAbilityNPC.clear();
    // written now: a crash after this gate resumes here
    GameData::Save<Data::Battle>();
    Tracking::LogEventML_PassRoom10Chapter1();
    if (auto* tracking = GameData::Load<Data::Tracking>()) {
        Tracking::InGame(true, chapterId, currentRoomIndex, tracking->GetRecord(chapterId, currentRoomIndex).count);
    }
}

void LevelManager::ClearAll() {
    if (EntityBase* hero = mainCharacter.Get()) scene().Destroy(hero->gameObject());
    mainCharacter.Forget();
    // A panel still waiting to open would otherwise appear after the run has ended.
    GameUpdate::RemoveUpdate({this, &LevelManager::QueueAbilityPanelOpen});
    for (const auto& held : listMonster) {
        // Has to come before ClearMap, which empties listMonster; after that the monsters could no
        // longer be found and would remain as targets.
        if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) Target::Unsubscribe(*monster);
    }
    ClearMap();
    droppedHeart = grantedExp = grantedReward = revive = isLose = isWin = isRerolled = false;
    cleared = finalBossDown = false;
    // A fresh run relies on this 0, since OnClickPlayButton sets no starting room of its own apart
    // from the test value.
    currentRoomIndex = 0;
    charCoin = 0;
    devilHpCost = 0;
    stageBase = nullptr;
    roomData = nullptr;
    stageConfig = nullptr;
    currentRoom = nullptr;
    roomControl = nullptr;
    npc = nullptr;
}

void LevelManager::ClearMap() {
    RunHud::ShowJoystick(false);
    // The props were created under the room's content, so they are not destroyed one by one; their
    // list is simply emptied below.
    if (engine::GameObject* room = currentRoom.Get()) scene().Destroy(*room);
    currentRoom = nullptr;
    roomControl = nullptr;
    // a monster parked before it died keeps no drop handler into its next life
    for (const auto& held : listMonster) {
        if (auto* monster = held ? held->GetComponent<EnemyBase>() : nullptr) monster->beforeDeadCallback.Clear();
    }
    // The hero was spawned without one of these group names, so emptying the groups leaves the
    // hero in play for the next room.
    for (const char* group : roomGroups) ObjectPool::DespawnGroup(group);
    listMonster.clear();
    listProps.clear();
    listCollectable.clear();
}

// experience and stats

int LevelManager::NextLevelExp(int level) const {
    const auto* expDrop = GameConfig::Get<Config::ExpDrop>();
    // Gives 0 when the table is missing, so callers that divide by the result must test it first,
    // as ResumeSession does.
    return expDrop ? expDrop->GetExpToLevelUp(chapterId, level) : 0;
}

Stats LevelManager::GetStatsFromHeroConfig() const {
    int heroHp = 0;
    int heroDamage = 0;
    const auto* heroes = GameConfig::Get<Config::Hero>();
    auto* record = GameData::Load<Data::Hero>();
    // Without a selected hero or its row, base health and damage stay 0, and the stats are still
    // worked out from equipment and talents.
    if (const Data::HeroBase* selected = record ? record->GetHero() : nullptr; heroes && selected) {
        if (const Config::HeroBase* row = heroes->GetData(selected->id)) {
            heroHp = row->GetTotalHp(selected->level);
            heroDamage = row->GetTotalDamage(selected->level);
        }
    }
    // Handed over as functions, so RunStats asks by id for the values it needs without knowing the
    // managers. A manager that does not exist contributes 0.
    const RunStats::StatSource equip = [](int id) {
        const EquipManager* manager = EquipManager::Existing();
        return manager ? manager->GetEquipStatValue(id) : 0;
    };
    const RunStats::StatSource talent = [](int id) {
        const TalentManager* manager = TalentManager::Existing();
        return manager ? manager->GetStatValue(id) : 0;
    };
    return RunStats::Hero(heroHp, heroDamage, equip, talent, switches);
}

Stats LevelManager::GetStatsFromMonsterConfig(int id) const {
    const auto* table = GameConfig::Get<Config::Monster>();
    const Config::MonsterBase* row = table ? table->GetData(id) : nullptr;
    if (!row) {
        engine::Debug::LogError("monster " + std::to_string(id) + ": no row in DataCSV/MonsterConfig");
        return Stats();
    }
    // stageBase is null in the intro and tutorial rooms, so the stage's influence is passed as a
    // pointer that may be empty.
    return RunStats::Monster(*row, stageBase, switches);
}

int LevelManager::GetHeroWeaponId() {
    const auto* equip = GameData::Load<Data::Equip>();
    const auto* items = GameConfig::Get<Config::Item>();
    if (!equip || !items) return 0;
    // The weapon is the first owned item whose slot is 0. Its id leads to the table row, and that
    // row's idUnique is the result; if the item or the row is missing, the result is 0.
    const auto weapon = std::find_if(equip->listItem.begin(), equip->listItem.end(),
                                     [](const Data::ItemBase& item) { return item.slot == 0; });
    if (weapon == equip->listItem.end()) return 0;
    const auto row = std::find_if(items->listData.begin(), items->listData.end(),
                                  [&](const Config::ItemBase& item) { return item.id == weapon->id; });
    return row == items->listData.end() ? 0 : row->idUnique;
}
