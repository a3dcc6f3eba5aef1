/*
 * Follows the game from outside and builds a log of runs and rooms out of what changed between two
 * calls of Observe. A run opens when isPlaying turns true and a room when currentRoomIndex
 * changes; CloseRoom and EndRun settle their lengths and results. Observe needs rising frame
 * numbers, since room lengths are differences between them. Report puts the log, the account and
 * the frame times into one JSON text, and StateHash condenses the live records and the current run
 * so that two plays can be compared.
 */
#include "tools/autoplay/RunRecorder.h"

#include "combat/CharacterControl.h"
#include "combat/EnemyBase.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/RoomType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "run/LevelManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace autoplay {

namespace {

// Monsters of the room that still live, each as its object and life.
std::vector<std::uint64_t> LivingMonsters(const LevelManager& run) {
    std::vector<std::uint64_t> ids;
    for (const auto& held : run.listMonster) {
        const engine::GameObject* object = held.Get();
        const auto* monster = object ? object->GetComponent<EnemyBase>() : nullptr;
        if (!monster || monster->IsDead()) continue;
        // The object's id fills the high half and its life the low: object 7 in life 2 gives 7 x
        // 2^32 + 2 = 30064771074. An object that returns with another life is thus another
        // monster.
        ids.push_back(object->GetInstanceID() << 32 | object->Life());
    }
    // Observe looks ids up with a binary search, which needs them sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A room with a stage row is named by its type, whose value indexes the name table. Without a row,
// room 0 is the intro and any other a tutorial room.
std::string RoomKind(const LevelManager& run) {
    if (run.stageBase)
        return std::string(engine::EnumNames<RoomType>::names[static_cast<int>(run.stageBase->roomType)]);
    return run.currentRoomIndex == 0 ? "Intro" : "Tutorial";
}

// Takes a value that was measured, without averaging: for 150 values and 0.99, ceil(148.5) - 1 =
// 148 is the index, and the median of 4 is the second smallest. The list is a copy, so sorting
// leaves the caller's order alone.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

// To `places` decimals, as the nearest double to that decimal (so it prints short).
double Rounded(double value, int places) {
    // For 1.23456 and 3 places: 1234.56 rounds to 1235, which gives 1.235.
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

// FNV-1a, 64 bits.
class Hash {
public:
    void Add(std::string_view text) {
        for (const char c : text) {
            // The cast keeps a byte above 127 from being sign-extended over the high bits.
            value_ ^= static_cast<unsigned char>(c);
            value_ *= 1099511628211ull;
        }
        value_ ^= 0xff;  // a separator, so "ab","c" and "a","bc" differ
        value_ *= 1099511628211ull;
    }
    // Hashed as decimal text, so the width of the caller's integer type makes no difference.
    void Add(long long number) { Add(std::to_string(number)); }
    [[nodiscard]] std::string Hex() const {
        // 16 digits and the terminator; zero padding keeps the length the same for each hash.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value_));
        return text;
    }

private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

void RunRecorder::Observe(int frame) {
    // Set before the early returns, so it advances even while no run exists.
    lastFrame_ = frame;
    LevelManager* run = LevelManager::Existing();
    if (!run) return;
    // a run begins: its first room follows
    if (run->isPlaying && !inRun_) {
        inRun_ = true;
        // Read as the run begins, because the flag may change once the tutorial is passed.
        const auto* user = GameData::Load<Data::User>();
        runs_.push_back({run->chapterId, user && !user->isPassTutorial, "", 0, 0});
        // -1 matches no room, so the code below opens the first room in this same call.
        roomIndex_ = -1;
    }
    if (!inRun_) return;
    // the run's end: the final boss's clear made it a win, anything else that ends it is a loss
    sawWin_ = sawWin_ || run->isWin;
    if (!run->isPlaying) {
        // The room is closed first: EndRun sets roomIndex_ to -1, after which CloseRoom does
        // nothing.
        CloseRoom(frame);
        EndRun(sawWin_ ? "win" : leaving ? "left" : "lose");
        return;
    }

    // the room changed (the gate), or the first room of the run stands
    if (run->currentRoomIndex != roomIndex_) {
        if (roomIndex_ >= 0) CloseRoom(frame);
        roomIndex_ = run->currentRoomIndex;
        RoomEntry room;
        room.run = static_cast<int>(runs_.size()) - 1;
        room.index = roomIndex_;
        room.kind = RoomKind(*run);
        room.startFrame = frame;
        rooms_.push_back(room);
        // The room's coins are counted from here, as the change since entry.
        roomCoinsAtStart_ = run->charCoin;
        // Otherwise the monsters of the room left behind would count as killed in the new one.
        seen_.clear();
        ++runs_.back().rooms;
    }
    if (rooms_.empty() || roomIndex_ < 0) return;

    // deaths since the last frame, the state now
    RoomEntry& room = rooms_.back();
    const std::vector<std::uint64_t> alive = LivingMonsters(*run);
    // With 5 and 8 seen last time and 8 and 9 alive now, 5 counts as killed and 9 is remembered
    // for the next call.
    for (const std::uint64_t id : seen_) {
        if (!std::binary_search(alive.begin(), alive.end(), id)) ++room.killed;
    }
    seen_ = alive;
    room.cleared = room.cleared || run->cleared;
    // While there is no hero, the room keeps the last health seen.
    if (const CharacterControl* hero = run->mainCharacter.Get()) {
        room.health = run->mainCharacter.Health();
        // Only the first non-zero value is kept, so later changes during the run do not alter it.
        if (runs_.back().heroDamage == 0) runs_.back().heroDamage = hero->stats.damageBullet.baseValue;
    }
    room.coins = run->charCoin - roomCoinsAtStart_;
    // The current frame counts: a room entered at frame 100 has 60 frames at frame 159.
    room.frames = frame - room.startFrame + 1;
}

void RunRecorder::CloseRoom(int frame) {
    if (rooms_.empty() || roomIndex_ < 0) return;
    // No + 1 here, as the closing frame is no longer the room's: entered at 100 and closed at 160,
    // it has 60.
    rooms_.back().frames = frame - rooms_.back().startFrame;
}

void RunRecorder::EndRun(const std::string& result) {
    // A second call does nothing, so the first result stands. The entries in runs_ and rooms_ stay
    // for the report.
    if (!inRun_) return;
    if (!runs_.empty()) runs_.back().result = result;
    inRun_ = false;
    sawWin_ = false;
    roomIndex_ = -1;
    seen_.clear();
}

std::string RunRecorder::Report(int chapter, std::uint32_t seed, int frames, float frameSeconds,
                                bool battlePage) const {
    nlohmann::ordered_json report;
    report["chapter"] = chapter;
    report["seed"] = seed;
    // The overall result is that of the last run; with no run begun it is a timeout.
    report["result"] = runs_.empty() ? "timeout" : runs_.back().result;
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (const RunEntry& run : runs_) {
        runs.push_back({{"chapter", run.chapter},
                        {"tutorial", run.tutorial},
                        {"result", run.result},
                        {"rooms", run.rooms},
                        {"heroDamage", run.heroDamage}});
    }
    report["runs"] = runs;
    nlohmann::ordered_json rooms = nlohmann::ordered_json::array();
    // Each room names its run by its index in the list above, counted from 0.
    for (const RoomEntry& room : rooms_) {
        rooms.push_back({{"run", room.run},
                         {"index", room.index},
                         {"kind", room.kind},
                         {"seconds", Rounded(room.frames * frameSeconds, 3)},
                         {"killed", room.killed},
                         {"cleared", room.cleared},
                         {"health", room.health},
                         {"coins", room.coins}});
    }
    report["rooms"] = rooms;
    if (const auto* user = GameData::Load<Data::User>()) {
        const auto* equip = GameData::Load<Data::Equip>();
        // Materials are summed by count, while items are counted by entries.
        int materials = 0;
        if (equip) {
            for (const auto& material : equip->listMaterial) materials += material.count;
        }
        report["account"] = {{"coin", user->coin},
                             {"gem", user->gem},
                             {"exp", user->exp},
                             {"level", user->level},
                             {"items", equip ? equip->listItem.size() : 0},
                             {"materials", materials}};
    }
    // Present only when a kept pace was set.
    if (keptPace) {
        report["pace"] = {{"chapter", keptPace->chapter},         {"step", keptPace->step},
                          {"freshDamage", keptPace->freshDamage}, {"target", keptPace->target},
                          {"damage", keptPace->damage},           {"damageBelow", keptPace->damageBelow},
                          {"heroLevel", keptPace->heroLevel},     {"itemLevel", keptPace->itemLevel}};
    }
    report["battlePage"] = battlePage;
    report["frames"] = frames;
    report["gameSeconds"] = Rounded(frames * frameSeconds, 3);
    // every frame, start-up and the home screen included; and the frames of the runs alone
    const auto times = [](const std::vector<double>& milliseconds) {
        return nlohmann::ordered_json{{"median", Rounded(Percentile(milliseconds, 0.5), 3)},
                                      {"p99", Rounded(Percentile(milliseconds, 0.99), 3)},
                                      {"max", Rounded(Percentile(milliseconds, 1.0), 3)}};
    };
    report["frameTime"] = times(frameTimes_);
    report["runFrameTime"] = times(runFrameTimes_);
    report["hash"] = StateHash();
    // Dumped without indentation, so the report is a single line.
    return report.dump();
}

// The order of the additions is part of the result: moving, adding or dropping a field changes the
// hash for the same state. Records that are not loaded add nothing.
std::string RunRecorder::StateHash() {
    Hash hash;
    // the account: wallet, level, the items and materials, the heroes, the talents, what the runs recorded
    if (const auto* user = GameData::Load<Data::User>()) {
        for (const int value : {user->exp, user->gem, user->coin, user->level, user->energy, user->silverKey,
                                user->goldenKey, int(user->isPassTutorial)}) {
            hash.Add(value);
        }
    }
    if (const auto* equip = GameData::Load<Data::Equip>()) {
        for (const auto& item : equip->listItem)
            hash.Add(std::to_string(item.id) + ":" + std::to_string(item.level) + ":" + std::to_string(item.slot));
        for (const auto& material : equip->listMaterial)
            hash.Add(std::to_string(material.id) + "x" + std::to_string(material.count));
    }
    if (const auto* heroes = GameData::Load<Data::Hero>()) {
        hash.Add(heroes->id);
        for (const auto& hero : heroes->listData) hash.Add(std::to_string(hero.id) + ":" + std::to_string(hero.level));
    }
    if (const auto* talents = GameData::Load<Data::Talent>()) {
        for (const auto& talent : talents->listData)
            hash.Add(std::to_string(talent.id) + ":" + std::to_string(talent.level));
    }
    if (const auto* battle = GameData::Load<Data::Battle>()) {
        for (const int value :
             {battle->userXp, battle->battleXp, battle->coin, battle->heroHp, battle->heroLevel, battle->selectRoom,
              battle->selectChapter, battle->highestRoom, battle->highestChapter, battle->devilHpCost}) {
            hash.Add(value);
        }
        for (const auto* list : {&battle->listItem, &battle->listMaterial, &battle->listAbility}) {
            for (const int id : *list) hash.Add(id);
            // Marks the end of each list, so lists {1, 2} and {} differ from {1} and {2}.
            hash.Add("|");
        }
    }
    // the run now: the room, the hero, the living monsters and where they stand
    if (const LevelManager* run = LevelManager::Existing()) {
        hash.Add(run->chapterId);
        hash.Add(run->currentRoomIndex);
        hash.Add(run->charCoin);
        if (const CharacterControl* hero = run->mainCharacter.Get()) {
            const engine::Vector3 at = hero->transform().position();
            char text[96];
            // Positions enter with three decimals, so 1.00012 and 1.00014 both hash as 1.000.
            std::snprintf(text, sizeof text, "%d %d %d %.3f %.3f", hero->level, hero->exp, run->mainCharacter.Health(),
                          static_cast<double>(at.x), static_cast<double>(at.z));
            hash.Add(text);
            for (const int id : hero->abilityId) hash.Add(id);
        }
        for (const auto& held : run->listMonster) {
            const engine::GameObject* object = held.Get();
            // A handle whose object is gone adds nothing.
            if (!object) continue;
            const engine::Vector3 at = object->transform().position();
            char text[64];
            std::snprintf(text, sizeof text, "%s %.3f %.3f", object->name.c_str(), static_cast<double>(at.x),
                          static_cast<double>(at.z));
            hash.Add(text);
        }
    }
    return hash.Hex();
}

}  // namespace autoplay
