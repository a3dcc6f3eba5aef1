#pragma once
// The twelve save records and their entry types. Each record is one live instance for the life of the process,
// handed out by GameData::Load<T>() and changed in place by its owners; GameData writes it under "Data+<Record>".
// Field lists (Fields()) follow the declaration order, which is also the order of the members in the stored JSON.

#include "core/DataSave.h"
#include "engine/core/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Data {

using engine::FieldDef;

// entries

struct TalentBase {
    int id = 0;  // talent id
    int level = 0;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"id", &TalentBase::id}, FieldDef{"level", &TalentBase::level}};
    }
};

struct HeroBase {
    int id = 0;
    int level = 0;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"id", &HeroBase::id}, FieldDef{"level", &HeroBase::level}};
    }
};

// An owned item.
struct ItemBase {
    int id = 0;     // Config::Item id
    int level = 0;  // upgrade level
    int slot = -1;  // the equipment slot it occupies, -1 = in the bag
    // Identity while the process runs (not stored): the inventory hands out a distinct handle per owned item, so
    // identical copies stay apart. 0 = none handed out yet.
    std::uint32_t handle = 0;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"id", &ItemBase::id}, FieldDef{"level", &ItemBase::level},
                          FieldDef{"slot", &ItemBase::slot}};
    }
};

// A stack of one material.
struct MaterialBase {
    int id = 0;  // Config::Material id
    int count = 0;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"id", &MaterialBase::id}, FieldDef{"count", &MaterialBase::count}};
    }
};

// How often one room of one chapter was played.
struct PlayRecord {
    int world = 0;  // chapter
    int room = 0;
    int count = 0;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"world", &PlayRecord::world}, FieldDef{"room", &PlayRecord::room},
                          FieldDef{"count", &PlayRecord::count}};
    }
};

// records

// The profile: wallet, energy, account level and first-start state.
struct User : DataSave {
    int exp = 0;  // account experience towards the next level
    int gem = 0;
    int coin = 0;
    int level = 0;  // account level
    int energy = 0;
    int silverKey = 0;
    int goldenKey = 0;
    int energyRemain = 0;  // seconds left of the running energy refill
    int gemIn = 0;         // sum of gem increases
    int gemOut = 0;        // sum of gem decreases (0 or below)
    int coinIn = 0;
    int coinOut = 0;
    int engagement = 0;    // play-time counter
    int userStatus = -1;   // -1 before the first start set up the profile, 0 during that first session, 1 afterwards
    bool isVoted = false;  // the rate button was pressed
    bool adRemoved = false;
    bool isPassTutorial = false;
    bool firstSession = true;  // no run has been started yet
    std::string lastOpen;      // the game clock at the last pause or quit, "MM/dd/yyyy HH:mm:ss"

    [[nodiscard]] bool IsFirstOpen() const { return userStatus == 0; }

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"exp", &User::exp},
                          FieldDef{"gem", &User::gem},
                          FieldDef{"coin", &User::coin},
                          FieldDef{"level", &User::level},
                          FieldDef{"energy", &User::energy},
                          FieldDef{"silverKey", &User::silverKey},
                          FieldDef{"goldenKey", &User::goldenKey},
                          FieldDef{"energyRemain", &User::energyRemain},
                          FieldDef{"gemIn", &User::gemIn},
                          FieldDef{"gemOut", &User::gemOut},
                          FieldDef{"coinIn", &User::coinIn},
                          FieldDef{"coinOut", &User::coinOut},
                          FieldDef{"engagement", &User::engagement},
                          FieldDef{"userStatus", &User::userStatus},
                          FieldDef{"isVoted", &User::isVoted},
                          FieldDef{"adRemoved", &User::adRemoved},
                          FieldDef{"isPassTutorial", &User::isPassTutorial},
                          FieldDef{"firstSession", &User::firstSession},
                          FieldDef{"lastOpen", &User::lastOpen}};
    }
};

// Sound, music and language.
struct Setting : DataSave {
    int language = 0;  // position in the language list
    bool sound = true;
    bool music = true;
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"language", &Setting::language}, FieldDef{"sound", &Setting::sound},
                          FieldDef{"music", &Setting::music}};
    }
};

struct Talent : DataSave {
    std::vector<TalentBase> listData;

    // The level of the first entry with this id, 0 when none.
    [[nodiscard]] int Getlevel(int id) const;
    // One level up; a talent not yet listed starts at level 1.
    void Upgrade(int id);

    static constexpr auto Fields() { return std::tuple{FieldDef{"listData", &Talent::listData}}; }
};

struct Shop : DataSave {
    int freeCoinAdWatched = 0;  // free coin videos watched today
    int chestSilverRemain = 0;  // seconds until the silver chest is free again
    int chestGoldenRemain = 0;  // the same for the golden chest
    int chestGoldenBought = 0;  // golden chests bought, for the guaranteed item
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"freeCoinAdWatched", &Shop::freeCoinAdWatched},
                          FieldDef{"chestSilverRemain", &Shop::chestSilverRemain},
                          FieldDef{"chestGoldenRemain", &Shop::chestGoldenRemain},
                          FieldDef{"chestGoldenBought", &Shop::chestGoldenBought}};
    }
};

// The login calendar.
struct DailyReward : DataSave {
    int login = 0;          // calendar days reached
    int claim = 0;          // calendar days claimed
    std::string lastLogin;  // the stored midnight of the last day change
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"login", &DailyReward::login}, FieldDef{"claim", &DailyReward::claim},
                          FieldDef{"lastLogin", &DailyReward::lastLogin}};
    }
};

struct DailyGift : DataSave {
    int claim = 0;          // gifts taken today
    std::string lastLogin;  // the stored midnight of the last day change
    static constexpr auto Fields() {
        return std::tuple{FieldDef{"claim", &DailyGift::claim}, FieldDef{"lastLogin", &DailyGift::lastLogin}};
    }
};

struct Hero : DataSave {
    int id = 0;  // the selected hero, 0 = none
    std::vector<HeroBase> listData;

    // Adds the hero at level 1 unless it is listed.
    void AddHero(int heroId);
    // The first entry with this id; null when none. Valid until the list changes.
    [[nodiscard]] HeroBase* GetHero(int heroId);
    // The entry of the selected hero; null when none.
    [[nodiscard]] HeroBase* GetHero();
    [[nodiscard]] int Getlevel(int heroId) const;
    // When no hero is selected: selects and adds this one and returns true. Otherwise false, nothing changes.
    bool SetDefaultHero(int heroId);

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"id", &Hero::id}, FieldDef{"listData", &Hero::listData}};
    }
};

// The equipment inventory.
struct Equip : DataSave {
    std::vector<ItemBase> listItem;
    std::vector<MaterialBase> listMaterial;

    // The count of the first stack with this id, 0 when none.
    [[nodiscard]] int GetMaterialCount(int id) const;
    // Adds `entry.count` (negative to take) to the stack of `entry.id`, appending a stack when there is none; a
    // stack that reaches 0 or below is removed.
    void SetMaterial(const MaterialBase& entry);

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"listItem", &Equip::listItem}, FieldDef{"listMaterial", &Equip::listMaterial}};
    }
};

// The run in progress and the chapter progress.
struct Battle : DataSave {
    int userXp = 0;    // account experience earned in the run
    int battleXp = 0;  // the hero's experience at the last gate
    int coin = 0;      // coins earned in the run
    int heroHp = 0;    // the hero's health at the last gate
    int heroMaxHp = 0;
    int heroLevel = 0;   // the hero's level at the last gate
    int selectRoom = 0;  // the room of the saved run; above 0 means a run can be resumed
    int selectChapter = 1;
    std::vector<int> listItem;        // item ids picked up in the run
    std::vector<int> listMaterial;    // material ids picked up in the run
    std::vector<int> listAbility;     // ability ids chosen in the run
    std::vector<int> listAbilityNPC;  // ability ids chosen since the last gate
    int rewardClaim = 0;              // chapter milestone rewards claimed
    int highestRoom = 0;              // the furthest room reached in the chapter after the highest cleared one
    int highestChapter = 0;           // the highest chapter cleared
    int devilHpCost = 0;              // base health the hero gave the devil in the run (absent in older saves: 0)

    // Ends the run: the lists and the run's counters are cleared; the chapter progress stays.
    void Reset();

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"userXp", &Battle::userXp},
                          FieldDef{"battleXp", &Battle::battleXp},
                          FieldDef{"coin", &Battle::coin},
                          FieldDef{"heroHp", &Battle::heroHp},
                          FieldDef{"heroMaxHp", &Battle::heroMaxHp},
                          FieldDef{"heroLevel", &Battle::heroLevel},
                          FieldDef{"selectRoom", &Battle::selectRoom},
                          FieldDef{"selectChapter", &Battle::selectChapter},
                          FieldDef{"listItem", &Battle::listItem},
                          FieldDef{"listMaterial", &Battle::listMaterial},
                          FieldDef{"listAbility", &Battle::listAbility},
                          FieldDef{"listAbilityNPC", &Battle::listAbilityNPC},
                          FieldDef{"rewardClaim", &Battle::rewardClaim},
                          FieldDef{"highestRoom", &Battle::highestRoom},
                          FieldDef{"highestChapter", &Battle::highestChapter},
                          FieldDef{"devilHpCost", &Battle::devilHpCost}};
    }
};

struct Tutorial : DataSave {
    bool unlockEquip = false;   // equipment page unlocked
    bool unlockTalent = false;  // talent page unlocked
    bool tutorialChest = false;
    bool tutorialEquip = false;
    bool tutorialTalent = false;
    static constexpr auto Fields() {
        return std::tuple{
            FieldDef{"unlockEquip", &Tutorial::unlockEquip}, FieldDef{"unlockTalent", &Tutorial::unlockTalent},
            FieldDef{"tutorialChest", &Tutorial::tutorialChest}, FieldDef{"tutorialEquip", &Tutorial::tutorialEquip},
            FieldDef{"tutorialTalent", &Tutorial::tutorialTalent}};
    }
};

// The daily supply pack.
struct Monetization : DataSave {
    bool dailyPackSupply = false;  // today's free pack taken
    std::string dayCheckmark;      // the stored midnight of the last daily reset

    void ResetDailyPack() { dailyPackSupply = false; }

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"dailyPackSupply", &Monetization::dailyPackSupply},
                          FieldDef{"dayCheckmark", &Monetization::dayCheckmark}};
    }
};

// Analytics counters and one-time milestone flags.
struct Tracking : DataSave {
    int loginDay = 0;
    int gameOver = 0;      // runs lost
    int clearChapter = 0;  // first-time chapter clears
    int equipUpgrade = 0;
    int talentUpgrade = 0;
    int videoRewardAds = 0;
    int interstitialAds = 0;
    bool passRoom10Chapter1 = false;
    bool watchFullDailyGift = false;
    bool equipFullSlot = false;
    std::vector<PlayRecord> listPlayRecord;

    // The record of this room, appended with count 0 when absent. Valid until the list changes.
    PlayRecord& GetRecord(int world, int room);
    void AddRecord(int world, int room) { ++GetRecord(world, room).count; }

    static constexpr auto Fields() {
        return std::tuple{FieldDef{"loginDay", &Tracking::loginDay},
                          FieldDef{"gameOver", &Tracking::gameOver},
                          FieldDef{"clearChapter", &Tracking::clearChapter},
                          FieldDef{"equipUpgrade", &Tracking::equipUpgrade},
                          FieldDef{"talentUpgrade", &Tracking::talentUpgrade},
                          FieldDef{"videoRewardAds", &Tracking::videoRewardAds},
                          FieldDef{"interstitialAds", &Tracking::interstitialAds},
                          FieldDef{"passRoom10Chapter1", &Tracking::passRoom10Chapter1},
                          FieldDef{"watchFullDailyGift", &Tracking::watchFullDailyGift},
                          FieldDef{"equipFullSlot", &Tracking::equipFullSlot},
                          FieldDef{"listPlayRecord", &Tracking::listPlayRecord}};
    }
};

}  // namespace Data
