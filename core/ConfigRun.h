#pragma once
// Config tables of a run: chapters, the stage table of each chapter (one row per room), monsters, their
// projectiles, and the equipment, experience and coin drop curves.

#include "core/LocalData.h"
#include "core/LocalModelKeyed.h"
#include "core/RoomType.h"

#include <string>
#include <vector>

namespace Config {

struct ChapterBase : LocalData {
    int id = 0;          // the chapter number
    std::string name;    // language key
    std::string des;     // language key
    int staticXp = 0;    // account experience when a run of the chapter ends
    int xpPerRoom = 0;   // account experience per cleared room
    int idDropCoin = 0;  // read by no operation
    int idDropXp = 0;    // read by no operation
    int length = 0;      // rooms shown for the chapter's progress

    void ReadData(const std::string& text) override;
};

class Chapter final : public LocalModelKeyed<int, ChapterBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ChapterConfig"; }

protected:
    [[nodiscard]] int GetKey(const ChapterBase& row) const override { return row.id; }
};

// One room of a chapter.
struct StageBase : LocalData {
    int id = 0;                           // the room index within the chapter
    RoomType roomType = RoomType::Intro;  // by exact name; an unknown name reads as Intro
    std::vector<int> listRandom;          // map variants; the run uses the first
    int dropHp = 0;                       // whole per cent chance of a health pickup per monster death
    int maxHp = 0;                        // monster health bonus, per cent
    int attack = 0;                       // monster projectile damage bonus, per cent
    int bodyHit = 0;                      // monster contact damage bonus, per cent
    int trapHit = 0;                      // read by no operation
    std::vector<int> listEquipDropID;     // EquipDrop rows rolled per monster death

    void ReadData(const std::string& text) override;
};

// The stage table of one chapter; StageChapter<N> names the file "DataCSV/StageChapter{N}".
class Stage : public LocalModelKeyed<int, StageBase> {
public:
    // Stage tables exist for chapters 1 to chapterCount.
    static constexpr int chapterCount = 17;

    [[nodiscard]] int ChapterNumber() const { return chapter; }
    [[nodiscard]] std::string_view dataPath() const override { return path; }

protected:
    explicit Stage(int chapter) : chapter(chapter), path("DataCSV/StageChapter" + std::to_string(chapter)) {}
    [[nodiscard]] int GetKey(const StageBase& row) const override { return row.id; }

private:
    int chapter;
    std::string path;
};

template <int N>
class StageChapter final : public Stage {
    static_assert(N >= 1 && N <= Stage::chapterCount);

public:
    StageChapter() : Stage(N) {}
};

using StageChapter1 = StageChapter<1>;
using StageChapter2 = StageChapter<2>;
using StageChapter3 = StageChapter<3>;
using StageChapter4 = StageChapter<4>;
using StageChapter5 = StageChapter<5>;
using StageChapter6 = StageChapter<6>;
using StageChapter7 = StageChapter<7>;
using StageChapter8 = StageChapter<8>;
using StageChapter9 = StageChapter<9>;
using StageChapter10 = StageChapter<10>;
using StageChapter11 = StageChapter<11>;
using StageChapter12 = StageChapter<12>;
using StageChapter13 = StageChapter<13>;
using StageChapter14 = StageChapter<14>;
using StageChapter15 = StageChapter<15>;
using StageChapter16 = StageChapter<16>;
using StageChapter17 = StageChapter<17>;

struct MonsterBase : LocalData {
    int id = 0;           // the monster id, also the name of its template
    std::string name;     // read by no operation
    bool isBoss = false;  // read by no operation
    bool isFly = false;   // read by no operation
    int baseHp = 0;
    int baseMeleeDmg = 0;  // contact damage
    int baseRangeDmg = 0;  // projectile damage
    int bulletID = 0;      // a Bullet id
    float speed = 0.0f;
    float maxDelay = 0.0f;  // read by no operation

    void ReadData(const std::string& text) override;
};

class Monster final : public LocalModelKeyed<int, MonsterBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/MonsterConfig"; }

protected:
    [[nodiscard]] int GetKey(const MonsterBase& row) const override { return row.id; }
};

struct BulletBase : LocalData {
    int id = 0;
    std::string name;       // projectile template name
    float velocity = 0.0f;  // read by no operation

    void ReadData(const std::string& text) override;
};

class Bullet final : public LocalModelKeyed<int, BulletBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/BulletConfig"; }

protected:
    [[nodiscard]] int GetKey(const BulletBase& row) const override { return row.id; }
};

// What a monster's death may drop: an item and a material, each by percent chance, drawn uniformly.
struct EquipDropBase : LocalData {
    int id = 0;
    int itemDropRatio = 0;
    std::vector<int> listItemDropID;
    int materialDropRatio = 0;
    std::vector<int> listMaterialDropID;

    void ReadData(const std::string& text) override;
};

class EquipDrop final : public LocalModelKeyed<int, EquipDropBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/EquipDropConfig"; }

protected:
    [[nodiscard]] int GetKey(const EquipDropBase& row) const override { return row.id; }
};

// The hero's experience curve of a chapter: `limit` levels whose steps grow by `factor` and sum to 10000.
struct ExpDropBase : LocalData {
    int id = 0;  // the chapter
    int limit = 0;
    float factor = 0.0f;
    int minRoom = 0;  // bounds of the rooms [minRoom, maxRoom) in which the hero reaches the top level
    int maxRoom = 0;

    void ReadData(const std::string& text) override;
};

class ExpDrop final : public LocalModelKeyed<int, ExpDropBase> {
public:
    // A uniform draw in [minRoom, maxRoom) of the row (minRoom when the range is empty); 0 without the row.
    [[nodiscard]] int GetRandomRoomToMaxLevel(int id) const;
    // 10000 / totalRoom, rounded halves to even; 0 for no rooms.
    [[nodiscard]] int GetExpGainPerRoom(int totalRoom) const;
    // factor^level * 10000 / ((factor^limit - 1) / (factor - 1)), rounded halves to even; 0 without the row.
    // A factor of 1 splits 10000 evenly over the levels.
    [[nodiscard]] int GetExpToLevelUp(int id, int level) const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ExpDropConfig"; }

protected:
    [[nodiscard]] int GetKey(const ExpDropBase& row) const override { return row.id; }
};

// The coin curve of a chapter: a random total split over the rooms growing by `factor`.
struct CoinDropBase : LocalData {
    int id = 0;  // the chapter
    int min = 0;
    int max = 0;
    float factor = 0.0f;

    void ReadData(const std::string& text) override;
};

class CoinDrop final : public LocalModelKeyed<int, CoinDropBase> {
public:
    // A uniform draw in [min, max) of the row (min when the range is empty); 0 without the row.
    [[nodiscard]] int GetRandomTotalCoinDrop(int id) const;
    // factor^currentRoom * totalCoin / ((factor^totalRoom - 1) / (factor - 1)), rounded halves to even, so
    // rooms 0 .. totalRoom - 1 sum to totalCoin; a factor of 1 splits evenly; 0 without the row or rooms.
    [[nodiscard]] int GetCoinDropByRoom(int id, int totalCoin, int currentRoom, int totalRoom) const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/CoinDropConfig"; }

protected:
    [[nodiscard]] int GetKey(const CoinDropBase& row) const override { return row.id; }
};

}  // namespace Config
