#pragma once
// Where the run calls the screens of a run's choices and ends (the ability choice, the revive offer, the win and
// lose results) and the battle page's payout. The screens fill these slots when they are built; an empty slot is
// a screen that is not there: the choice or offer is skipped (the run goes on unpaused), the result is recorded
// without a screen.

#include <functional>
#include <memory>

namespace Config {
struct AbilityBase;
}

class RunScreens {
public:
    using Action = std::function<void()>;
    using AbilityPicked = std::function<void(std::shared_ptr<Config::AbilityBase> ability)>;

    // What a result screen shows: the room reached, the chapter, the account's level and its experience fill (0..1).
    struct Result {
        int room = 0;
        int chapter = 1;
        int accountLevel = 1;
        float accountFill = 0;
    };

    // AbilityUIScreen.InitUI: the choice of the chapter's abilities at a hero level; `reroll` is empty once the
    // run's one reroll is used.
    static inline std::function<void(int chapterId, int level, AbilityPicked onPicked, Action reroll)> abilityUIScreen;
    // ReviveUIPopup.InitUI: the revive offer.
    static inline std::function<void(Action onRevive, Action onCancel)> reviveUIPopup;
    // InGameWinScreen and InGameLoseScreen: labels set, then opened.
    static inline std::function<void(const Result& result)> inGameWinScreen;
    static inline std::function<void(const Result& result)> inGameLoseScreen;
    // BattleManager.ApplyReward: pays the run record into the account and resets it. Called inside a SaveScope, so
    // what it saves is written in one store transaction with the record.
    static inline Action applyReward;
    // BattleManager.SelectChapter: the chapter the battle page shows next; empty, the record's selectChapter is set.
    static inline std::function<void(int chapter)> selectChapter;

    // Every slot empty again (tests).
    static void Clear();
};
