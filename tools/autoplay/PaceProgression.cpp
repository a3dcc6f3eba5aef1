/*
 * Lifts a fresh save to the lowest account level at which the hero's shot damage keeps up with a
 * chapter's monster health. PrepareSave forks; the child runs a headless game until its managers
 * hold the records, calls Write, finishes the game and sends the numbers as one text line down a
 * pipe, which the parent parses. Write tries steps in rising order: Ladder::Apply overwrites the
 * live records, then ShotDamage measures them through LevelManager. Those records are the state
 * shared by all of it, so the last step applied is the one saved.
 */
#include "tools/autoplay/PaceProgression.h"

#include "app/GameProcess.h"
#include "app/Options.h"
#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "progression/EquipManager.h"
#include "progression/TalentManager.h"
#include "progression/UserManager.h"
#include "run/LevelManager.h"
#include "run/RunStats.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace autoplay {

namespace {

// The fixed step given to each start-up frame: 120 frames of 1/60 s are 2 s of game time.
constexpr float frameSeconds = 1.0f / 60.0f;
// The managers bind the records in the start step, well before the splash ends (3 s): frames allowed until then.
constexpr int startFrames = 120;

// Asks for the bound records as well as the managers, because Ladder::Apply reads talentConfig and
// ShotDamage reads the LevelManager without a null check of their own.
bool ManagersReady() {
    const UserManager* user = UserManager::Existing();
    const EquipManager* equip = EquipManager::Existing();
    const TalentManager* talents = TalentManager::Existing();
    return user && user->userData && equip && equip->equipData && equip->heroData && talents && talents->talenData &&
           talents->talentConfig && LevelManager::Existing();
}

// The run's shot damage of a hero spawned from the records as they stand.
int ShotDamage() { return LevelManager::Existing()->GetStatsFromHeroConfig().damageBullet.baseValue; }

// The health the game gives a monster of `row` in a chapter's first room.
int FirstRoomHealth(const Config::MonsterBase& row, int chapter) {
    const Config::Stage* stage = GameConfig::GetStage(chapter);
    // 0 stands for "no such room"; Write refuses the chapter on it.
    if (!stage || stage->listData.empty()) return 0;
    return RunStats::Monster(row, &stage->listData.front(), {}).hp.baseValue;
}

// The item of one look at a level: the lowest quality whose cap allows it, else the one with the highest cap (at
// that cap). Null when the look has no row.
std::optional<Data::ItemBase> ItemAtLevel(const Config::Item& items, int type, int look, int level, int order) {
    const Config::ItemBase* pick = nullptr;
    for (const int id : items.GetListItemID(type)) {
        const Config::ItemBase* row = items.GetData(id);
        if (!row || row->idUnique != look) continue;
        const int cap = EquipManager::ItemMaxLevel(*row);
        if (!pick) {
            pick = row;
            continue;
        }
        const int pickCap = EquipManager::ItemMaxLevel(*pick);
        const bool fits = cap >= level;
        const bool pickFits = pickCap >= level;
        // With caps 20, 40 and 60 in rising quality, level 30 moves the pick from 20 to 40 and
        // keeps it there, as 60 fits too but has the higher quality. Level 70 fits none, so the
        // pick climbs to 60.
        if ((fits && (!pickFits || row->quality < pick->quality)) || (!fits && !pickFits && cap > pickCap)) {
            pick = row;
        }
    }
    if (!pick) return std::nullopt;
    // The level is cut to the pick's cap (level 70 on a cap of 60 gives 60) and never falls below
    // 1.
    return Data::ItemBase{pick->id, std::max(1, std::min(level, EquipManager::ItemMaxLevel(*pick))), order};
}

// The records of the fresh save, step 0 of the ladder.
struct Fresh {
    int accountLevel = 1;
    std::vector<Data::HeroBase> heroes;
    std::vector<Data::ItemBase> items;
    std::vector<Data::TalentBase> talents;
};

// The progression of one step written into the live records.
class Ladder {
public:
    // Build it while the records are still those of the fresh save: the constructor copies them,
    // and Apply(0) puts these copies back.
    Ladder(Data::User& user, Data::Hero& heroes, Data::Equip& equip, Data::Talent& talents)
        : user_(user),
          heroes_(heroes),
          equip_(equip),
          talents_(talents),
          fresh_{user.level, heroes.listData, equip.listItem, talents.listData} {}

    // The row count serves as the highest level. Without the table it is 0, so Write's loop tries
    // step 0 alone.
    [[nodiscard]] int Top() const {
        const auto* levels = GameConfig::Get<Config::Level>();
        return levels ? static_cast<int>(levels->listData.size()) : 0;
    }

    // Returns false when the tables lack what a step needs.
    bool Apply(int step, KeptPace& kept) {
        if (step == 0) {
            user_.level = fresh_.accountLevel;
            heroes_.listData = fresh_.heroes;
            equip_.listItem = fresh_.items;
            talents_.listData = fresh_.talents;
            // Fetched after the list is put back, so the level reported is the restored one.
            const Data::HeroBase* hero = heroes_.GetHero();
            kept.heroLevel = hero ? hero->level : 0;
            kept.itemLevel = equip_.listItem.empty() ? 0 : equip_.listItem.front().level;
            return true;
        }
        const auto* items = GameConfig::Get<Config::Item>();
        const auto* orders = GameConfig::Get<Config::EquipOrder>();
        const auto* heroRows = GameConfig::Get<Config::Hero>();
        Data::HeroBase* hero = heroes_.GetHero();
        const Config::HeroBase* heroRow = hero && heroRows ? heroRows->GetData(hero->id) : nullptr;
        // Checked before the first write of this step, so a failure leaves the records as the step
        // before left them.
        if (!items || !orders || !heroRow) return false;

        // account and hero
        user_.level = step;
        user_.exp = 0;
        // The account may pass the hero: with a maxLevel of 20, step 25 gives account level 25 and
        // hero level 20.
        hero->level = std::min(step, heroRow->maxLevel);
        kept.heroLevel = hero->level;

        // every equip order: its type's looks in table order, one look per order of that type
        equip_.listItem.clear();
        // Counts the orders met so far of each type; a type's first lookup starts at 0.
        std::map<int, int> ordersOfType;
        for (const Config::EquipOrderBase& order : orders->listData) {
            std::vector<int> looks;
            for (const int id : items->GetListItemID(order.itemType)) {
                const int look = items->GetData(id)->idUnique;
                // Rows of one look in several qualities count once, and the looks keep the table's
                // order.
                if (std::find(looks.begin(), looks.end(), look) == looks.end()) looks.push_back(look);
            }
            if (looks.empty()) continue;
            const int nth = ordersOfType[order.itemType]++;
            // The remainder starts again when a type has more orders than looks: with two looks,
            // its third order has nth 2, and 2 % 2 = 0 gives the first look again.
            const int look = looks[static_cast<std::size_t>(nth) % looks.size()];
            if (auto item = ItemAtLevel(*items, order.itemType, look, step, order.order)) {
                equip_.listItem.push_back(*item);
            }
        }
        // The first item speaks for all in the report; another may stand lower if its cap is
        // smaller.
        kept.itemLevel = equip_.listItem.empty() ? 0 : equip_.listItem.front().level;

        // every talent as far as the account level allows, by the talent page's own rule
        talents_.listData.clear();
        // user_.level has to be set by now, since it limits what may be bought. The loop asks the
        // manager and writes to the record, so it ends only because the manager reads that same
        // record.
        TalentManager& talentManager = TalentManager::Instance();
        for (const Config::TalentBase& row : talentManager.talentConfig->listData) {
            while (talentManager.CanUpgrade(row.id)) talents_.Upgrade(row.id);
        }
        return true;
    }

private:
    Data::User& user_;
    Data::Hero& heroes_;
    Data::Equip& equip_;
    Data::Talent& talents_;
    Fresh fresh_;
};

// The child's part: a first launch on the save folder, the progression written, the quit. Its exit status.
int PrepareInChild(const app::Options& options, int chapter, const char* executable, int out) {
    // The preparing game shows no window and leaves no picture, whatever the options ask of the
    // game played afterwards.
    app::Options first = options;
    first.headless = true;
    first.screenshot.reset();
    app::GameProcess game(first);
    if (auto status = game.Start(executable)) return *status;
    for (int frame = 0; frame < startFrames && !ManagersReady(); ++frame) {
        // A status here means the game has ended early; it becomes the child's exit status, with
        // no line sent.
        if (auto status = game.Frame(frameSeconds)) return *status;
    }
    std::string error;
    std::optional<KeptPace> kept;
    // Asked again because the loop also ends when its frames run out.
    if (!ManagersReady()) {
        error = "the game's managers did not start";
    } else {
        kept = PaceProgression::Write(chapter, error);
    }
    if (!kept) {
        std::fprintf(stderr, "autoplay: --keep-pace: %s\n", error.c_str());
        (void)game.Finish();
        return 1;
    }
    std::fprintf(stderr,
                 "autoplay: keeping pace with chapter %d: step %d (hero level %d, items at level %d), shot damage "
                 "%d for the pace's %d (a fresh hero's %d)\n",
                 chapter, kept->step, kept->heroLevel, kept->itemLevel, kept->damage, kept->target, kept->freshDamage);
    // The game is finished before the line is sent, so the parent gets numbers only after a quit
    // with status 0.
    const int status = game.Finish();
    if (status != 0) return status;
    // The order of the fields must match the reads in PrepareSave.
    const std::string line = std::to_string(kept->chapter) + " " + std::to_string(kept->step) + " " +
                             std::to_string(kept->freshDamage) + " " + std::to_string(kept->target) + " " +
                             std::to_string(kept->damage) + " " + std::to_string(kept->damageBelow) + " " +
                             std::to_string(kept->heroLevel) + " " + std::to_string(kept->itemLevel) + "\n";
    // Eight ints of at most 11 characters and eight separators make at most 96 bytes, which an
    // empty pipe takes in one write. A short write counts as failure.
    return write(out, line.data(), line.size()) == static_cast<ssize_t>(line.size()) ? 0 : 1;
}

}  // namespace

// The checks all come before the ladder is built, so a refusal by one of them has changed no
// record.
std::optional<KeptPace> PaceProgression::Write(int chapter, std::string& error) {
    auto* user = GameData::Load<Data::User>();
    auto* heroes = GameData::Load<Data::Hero>();
    auto* equip = GameData::Load<Data::Equip>();
    auto* talents = GameData::Load<Data::Talent>();
    auto* battle = GameData::Load<Data::Battle>();
    auto* tutorial = GameData::Load<Data::Tutorial>();
    if (!user || !heroes || !equip || !talents || !battle || !tutorial) {
        error = "the save records are not loaded";
        return std::nullopt;
    }
    if (!user->IsFirstOpen()) {
        error = "the save folder holds a player's progress; it needs a fresh one (the progression replaces it)";
        return std::nullopt;
    }

    // the pace: chapter 1's first-room health over this chapter's, for any monster row
    const auto* monsters = GameConfig::Get<Config::Monster>();
    // The same row is used for both chapters, so only their stages make the two healths differ.
    const Config::MonsterBase* reference =
        monsters && !monsters->listData.empty() ? &monsters->listData.front() : nullptr;
    const int chapterOneHealth = reference ? FirstRoomHealth(*reference, 1) : 0;
    const int chapterHealth = reference ? FirstRoomHealth(*reference, chapter) : 0;
    // This also keeps the division below from having a zero divisor.
    if (chapterOneHealth <= 0 || chapterHealth <= 0) {
        error = "chapter " + std::to_string(chapter) + " or chapter 1 has no first room in its stage table";
        return std::nullopt;
    }

    KeptPace kept;
    kept.chapter = chapter;
    kept.freshDamage = ShotDamage();
    // Multiplied in 64 bits, as damage times health can pass the range of an int.
    const std::int64_t wanted = std::int64_t{kept.freshDamage} * chapterHealth;
    // Rounded up: a fresh damage of 25 with healths 130 and 100 wants 3250, and (3250 + 99) / 100
    // = 33 where the exact ratio is 32.5.
    kept.target = static_cast<int>((wanted + chapterOneHealth - 1) / chapterOneHealth);

    // the least step that reaches it (the ladder's top when none does)
    Ladder ladder(*user, *heroes, *equip, *talents);
    const int top = ladder.Top();
    // Climbing from 0 makes the first step that passes the least one, even if damage does not grow
    // at each step.
    for (int step = 0; step <= top; ++step) {
        if (!ladder.Apply(step, kept)) {
            error = "the item, equip order or hero table lacks a row the progression needs";
            return std::nullopt;
        }
        kept.step = step;
        // Must come before the next line: kept.damage still holds the damage of the step before.
        kept.damageBelow = step == 0 ? 0 : kept.damage;
        kept.damage = ShotDamage();
        // The same test as damage >= target without a division: 33 x 100 = 3300 reaches 3250, 32 x
        // 100 = 3200 does not.
        if (std::int64_t{kept.damage} * chapterOneHealth >= wanted) break;
    }
    // A shortfall is only reported; the save is still written with the top step.
    if (kept.damage < kept.target) {
        std::fprintf(stderr, "autoplay: --keep-pace: the top step's shot damage %d stays below the pace's %d\n",
                     kept.damage, kept.target);
    }

    // a player at this chapter: the tutorials passed, the chapters before it cleared, this one selected
    user->isPassTutorial = true;
    user->firstSession = false;
    tutorial->unlockEquip = tutorial->unlockTalent = true;
    tutorial->tutorialChest = tutorial->tutorialEquip = tutorial->tutorialTalent = true;
    battle->selectChapter = chapter;
    // For chapter 5 the highest becomes 4; the max keeps a higher value already there.
    battle->highestChapter = std::max(battle->highestChapter, chapter - 1);
    if (!GameData::SaveTogether<Data::User, Data::Hero, Data::Equip, Data::Talent, Data::Battle, Data::Tutorial>()) {
        error = "the save was not written: " + GameData::LastSaveError();
        return std::nullopt;
    }
    return kept;
}

int PaceProgression::PrepareSave(const app::Options& options, int chapter, const char* executable, KeptPace& kept) {
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("autoplay: --keep-pace: pipe");
        return 1;
    }
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("autoplay: --keep-pace: fork");
        return 1;
    }
    if (child == 0) {
        close(channel[0]);
        const int status = PrepareInChild(options, chapter, executable, channel[1]);
        close(channel[1]);
        std::fflush(stderr);
        // Exits here so that the child never returns into the caller's code.
        std::exit(status);
    }
    // Without this the parent would itself hold a write end open, and the read loop would never
    // see the end of the pipe.
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, buffer + got);
    close(channel[0]);
    int waited = 0;
    // A child killed by a signal has no exit status to pass on.
    if (waitpid(child, &waited, 0) != child || !WIFEXITED(waited)) {
        std::fprintf(stderr, "autoplay: --keep-pace: the game that writes the save stopped abnormally\n");
        return 1;
    }
    if (WEXITSTATUS(waited) != 0) return WEXITSTATUS(waited);
    std::istringstream line(text);
    // Reached with exit status 0; the line is still absent if the game ended early with status 0,
    // and that counts as a failure.
    if (!(line >> kept.chapter >> kept.step >> kept.freshDamage >> kept.target >> kept.damage >> kept.damageBelow >>
          kept.heroLevel >> kept.itemLevel)) {
        std::fprintf(stderr, "autoplay: --keep-pace: the game that writes the save said nothing of it\n");
        return 1;
    }
    return 0;
}

}  // namespace autoplay
