#pragma once
// The run manager: starts a run (the tutorial run at first launch, a run from the battle page, a resumed run),
// builds each room of the chapter from its stage row and room map, spawns the hero once per run and every wave of
// a room at once, carries the hero through the gate to the next room, records the run in Data::Battle at every
// gate, and tears the run down on the way home. Missing or broken run data never crashes a run: the run is
// abandoned to the home screen with a notice and one log line.
// Its second half (LevelManager_Clear.cpp): what a monster drops when it dies, the room's clear (paid once, the
// gate, the final win), the hero's experience and the queued ability choice, the revive offer or the loss, and
// what the end of a run records.

#include "core/Singleton.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "run/RunHero.h"
#include "run/RunStats.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class EnemyBase;
class EntityBase;
class RoomControl;
class RoomData;
namespace Config {
struct AbilityBase;
class Stage;
struct StageBase;
}  // namespace Config
namespace Data {
struct Battle;
}

class LevelManager : public Singleton<LevelManager> {
public:
    using Action = std::function<void()>;

    // templates (set by the scene builder)
    const engine::GameObject* heroTemplate = nullptr;
    std::vector<const engine::GameObject*> roomZero;           // the intro room of chapter c at c - 1
    std::vector<const engine::GameObject*> listTutorialRooms;  // tutorial rooms 0, 1 and 2
    const engine::GameObject* tutorialMonster = nullptr;       // the monster of tutorial rooms 1 and 2
    // drops, from the pool group "Collectibles"; a missing one drops nothing
    const engine::GameObject* coinTemplate = nullptr;
    const engine::GameObject* itemTemplate = nullptr;
    const engine::GameObject* materialTemplate = nullptr;
    const engine::GameObject* heartTemplate = nullptr;
    engine::AnimationCurve itemFlyCurve;  // height added to a flying drop, over its normalised flight time
    // developer switches
    RunStats::Switches switches;
    bool godMode = false;
    std::vector<int> listAbilityCheat;

    // the run
    int chapterId = 1;
    int currentRoomIndex = 0;  // 0 = the intro room
    RunHero mainCharacter;     // no entity between runs
    int onHitSoundId = 12;
    const engine::GameObject* onHitParticle = nullptr;
    const engine::GameObject* onHitElement = nullptr;
    std::vector<engine::LifeRef<engine::GameObject>> listMonster;  // live hostile units of the room
    std::shared_ptr<RoomData> roomData;                            // the current room's map, or none
    const Config::Stage* stageConfig = nullptr;
    const Config::StageBase* stageBase = nullptr;  // none in the intro and tutorial rooms
    engine::Ref<engine::GameObject> currentRoom;
    engine::Ref<RoomControl> roomControl;
    std::vector<engine::Ref<engine::GameObject>> listProps;
    std::vector<engine::LifeRef<engine::GameObject>> listCollectable;
    engine::LifeRef<engine::GameObject> npc;
    Data::Battle* battleData = nullptr;
    int roomToMaxLevel = 0;
    int expPerRoomInGame = 0;
    int coinPerRoom = 0;
    int staticExp = 0;
    int expPerRoomPerGame = 0;
    bool grantedExp = false;
    bool grantedReward = false;
    bool droppedHeart = false;
    bool cleared = false;  // this room's clear has been paid (a room rebuilt by a resume counts as cleared)
    // The final boss room holds no living hostile unit: the hero takes no more damage until the run ends.
    bool finalBossDown = false;
    int charCoin = 0;
    bool isPlaying = false;
    bool isLose = false;
    bool isWin = false;
    bool revive = false;
    bool isUnlockNewChapter = false;
    bool isRerolled = false;
    int devilHpCost = 0;  // base health paid to the devil in this run

    // Slots filled by the screens above the run: the home pager and currency bar shown between runs; the
    // magician's wheel of a later chapter's intro room; the angel's and the devil's offers of an Empty room.
    static inline std::function<void(bool shown)> showHomeScreens;
    static inline Action openRandomWheel;
    // The magician's advert wheel after the final boss.
    static inline Action openAdvertWheel;
    static inline Action openAngel;
    static inline Action openDevil;
    // The rating prompt of the home screen, asked for on the way home from a won run; the new-chapter screen,
    // shown on the way home from a run that opened a chapter, whose close continues the way home.
    static inline Action openRating;
    static inline std::function<void(int chapter, Action onClose)> openChapterUnlock;
    // The music of the home screen.
    static constexpr const char* homeMusic = "music_1";
    // The in-run pause screen (found by its class name).
    static constexpr const char* pauseScreenName = "InGamePauseScreen";
    // The notice shown when a run is abandoned for missing data (a language key).
    static constexpr const char* dataNoticeKey = "RunDataMissing";

    // start-up and runs
    // Binds the run record; a player who has not passed the tutorial starts the tutorial run at once.
    void Init();
    void OnClickPlayButton(bool spawnRoomWithMonster, bool spawnWithNPC);
    void ResumeSession();
    void ClearBattleData();
    void BacktoHomeScreen();
    void HomeScreen();

    // rooms
    // Builds room currentRoomIndex; false when its data is missing (the run is abandoned).
    bool SpawnRoom(bool spawnWithMonster, bool spawnWithNPC);
    void SummonNPC(Action action, const std::string& npcName, engine::Vector3 position, Action onDoneAction);
    void SpawnPlayer();
    void ResetCharacterPosition();
    void SpawnListMonster();
    void SpawnProps(engine::Transform& holder);
    EnemyBase* SpawnMonster(const engine::GameObject& monsterTemplate, engine::Vector3 position, int id,
                            bool isSummoning);
    [[nodiscard]] engine::Vector3 ConnerPosition(int top, int bottom) const;
    void EnableSlider(bool value);
    void UpdateCoinText(int value);
    // Seconds of game time after a room is built before the hero's room-entry abilities start.
    static constexpr float roomEntrySeconds = 0.2f;
    // The gate action bound to every room's gate: record, clear the room, build the next one.
    void PassGate();

    // a monster's end and the room's clear
    // Seconds of game time a drop flies from the monster to where it lands.
    static constexpr float dropFlightSeconds = 0.4f;
    // At the moment of death: coins, the room's one item and material roll, a heart.
    void DropOnDeath(EnemyBase& enemyBase);
    // `count` hearts when dropChance is below the stage's dropHp; they fly to the hero 1 s after landing.
    void DropHPOnDeath(EntityBase& entity, int count, int dropChance);
    // One drop from the pool: `callback` gets it at once, then it flies from the entity to a point within 0.75 of
    // it in `time` seconds of game time and takes the rotation `directionFacing`.
    engine::Coroutine SpawnCollectibles(const engine::GameObject* original, engine::LifeRef<EntityBase> entity,
                                        engine::Quaternion directionFacing, float time,
                                        std::function<void(engine::GameObject& drop)> callback);
    void OnMonsterDeathAction(engine::GameObject& monster);
    // Once per room, when its last hostile unit is gone (never in room 0): the room's coins and account
    // experience into the record, then the clean-up. A second call pays nothing.
    void UpdateMapStatus();
    // The clear: drops fly to the hero, coins and experience on the HUD, then the gate opens (the final boss room:
    // the magician, and the gate wins the run).
    engine::Coroutine CleanUp();

    // experience and the ability choice
    // The room's experience, once per room; a level-up queues the ability choice.
    void GiveExp();
    // Per frame while queued: opens the choice once the game is unpaused and the run is playing, won or lost.
    void QueueAbilityPanelOpen(float deltaTime);
    void ShowAbilityPanelAfterLevelUp();
    void OpenAbilityWindow();
    // The end of every ability choice: installed, recorded, that choice's pause released, the install particle.
    void AbilityCallback(std::shared_ptr<Config::AbilityBase> ability);

    // the end of a run
    // The hero's death that its own revive abilities did not absorb: the one revive offer of the run, else the loss.
    void OnHeroFinalDeath(engine::GameObject& hero);
    void OnLoseGame();
    // The final room's gate.
    void OnWinGame();

    // the encounters: the angel and the devil of an Empty room, the magician's wheels (LevelManager_Npc.cpp)
    void AngelNPCBehaviour();
    void DevilNPCBehaviour();
    void MagicianRandomNPCBehaviour();
    void MagicianAdNPCBehaviour();
    // The end of an NPC's choice: the NPC last summoned back to its pool if it is still out, then the ability
    // installed and recorded, which releases the encounter's pause.
    void OnAbilityChooseCallback(std::shared_ptr<Config::AbilityBase> ability);
    // The devil's deal, once the ability is taken: recorded since the gate once more, and `healthLost` of base health
    // paid (the health then held within the new maximum).
    void OnDevilDeal(std::shared_ptr<Config::AbilityBase> ability, int healthLost);

    // the run record
    void SaveBattleData();
    void ClearAll();
    void ClearMap();

    // experience and stats
    [[nodiscard]] int NextLevelExp(int level) const;
    [[nodiscard]] Stats GetStatsFromHeroConfig() const;
    [[nodiscard]] Stats GetStatsFromMonsterConfig(int id) const;
    [[nodiscard]] static int GetHeroWeaponId();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    // Gives up a run whose data is missing: one log line, home, the notice.
    void AbandonRun(const std::string& reason);
    [[nodiscard]] const engine::GameObject* ChooseRoomTemplate(std::string& error);
    // The hero's experience threshold at a level, as a continuous run has it: the threshold it last levelled
    // up with (level 1: the first one).
    [[nodiscard]] int ThresholdAtLevel(int level) const;
    [[nodiscard]] bool TutorialPassed() const;
    [[nodiscard]] bool IsFinalRoom() const;
    void RollItemAndMaterial(EntityBase& entity);
    // The end record's account experience and coins, then the result screen with its labels.
    void ShowResult(bool won);
    // Hands the hero's invulnerability of the clear on or off.
    void SetClearInvulnerable(bool on);

    bool abandoning_ = false;
    bool npcMet_ = false;  // an encounter of this room has begun: a second touch in the same step opens nothing
};
