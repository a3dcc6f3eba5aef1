#pragma once
// --keep-pace: the save of a player who keeps pace with a chapter, written before the scripted player plays it.
// Keeping pace with chapter c means the hero's shot kills c's first-room monsters in as many shots as a fresh
// hero's kills chapter 1's: its shot damage reaches the fresh hero's times the health of c's first-room monsters
// over chapter 1's (the stage tables' bonus in whole hundreds). The progression climbs a ladder of steps: step 0
// is the fresh save itself; step L (1 to the level table's top) is account level L, the selected hero at level L,
// every equip order holding its item type's first look (the second look for a second order of that type) at level
// L in the lowest quality whose cap allows L, and every talent bought as far as account level L allows. The save
// gets the least step whose shot damage reaches the pace, the damage taken from the run's own hero stats built
// from the records through the equipment and talent managers; with it the tutorials are passed and the chapters
// below c cleared, so the battle page plays c. The save folder must be fresh: a player's progress is never
// replaced.
//
// The save is written by a game process of its own (a first launch on the folder, quit before its splash ends),
// in a child process, so the scripted player's game then starts on it as on any player's save.

#include <optional>
#include <string>

namespace app {
struct Options;
}

namespace autoplay {

struct KeptPace {
    int chapter = 1;
    int step = 0;
    int freshDamage = 0;  // the fresh hero's shot damage
    int target = 0;       // the shot damage the pace asks for (rounded up)
    int damage = 0;       // the shot damage of the step written
    int damageBelow = 0;  // the shot damage of the step below it (0 for step 0)
    int heroLevel = 1;
    int itemLevel = 1;  // the level of the equipped items
};

class PaceProgression {
public:
    // In a running game whose managers have bound the records of a fresh save: finds the step for `chapter` and
    // writes the records. Empty, with the reason in `error`, when the save is not fresh or the tables lack a row.
    [[nodiscard]] static std::optional<KeptPace> Write(int chapter, std::string& error);

    // The whole preparation in a child process: a headless game on the save folder of `options` until its
    // managers are up, Write, the save and the quit. The exit status of the child (0 when the save was written)
    // and what it wrote.
    [[nodiscard]] static int PrepareSave(const app::Options& options, int chapter, const char* executable,
                                         KeptPace& kept);
};

}  // namespace autoplay
