#pragma once
// The stats a fighter starts a room with, built once at spawn: the hero's from its hero row, the equipped items and
// the talents; a monster's from its monster row and the current room's stage bonuses. Every cell not named here
// is 0 with no change callback. Integer percentages truncate toward zero; products are formed first (H x T / 100),
// in 64 bits, and saturate at the int range.

#include "combat/Stats.h"

#include <functional>

namespace Config {
struct MonsterBase;
struct StageBase;
}  // namespace Config

class RunStats {
public:
    // A stat id's sum: E(n) over the equipped items, T(n) over the talents.
    using StatSource = std::function<int(int idStat)>;

    // The developer switches of the run (all false in play).
    struct Switches {
        bool maxHp = false;         // hero health x 1000
        bool maxDamage = false;     // hero damage x 100
        bool noDamageMode = false;  // the hero and monsters deal no damage
        bool dumbEnemies = false;   // monsters deal no damage
    };

    // `heroHp` and `heroDamage` are the hero row's totals at the hero's level.
    [[nodiscard]] static Stats Hero(int heroHp, int heroDamage, const StatSource& equip, const StatSource& talent,
                                    const Switches& switches);
    // `stage` is the current room's stage row, null in rooms not built from the stage table (the intro and the
    // tutorial rooms): the bare table values then.
    [[nodiscard]] static Stats Monster(const Config::MonsterBase& row, const Config::StageBase* stage,
                                       const Switches& switches);

    // the stat ids the code fixes
    static constexpr int statDamage = 1;
    static constexpr int statHp = 15;
    static constexpr int statTalentOfBase = 40;   // talent percent of the hero's own values
    static constexpr int statTalentOfEquip = 41;  // talent percent of the equipment's flat values
};
