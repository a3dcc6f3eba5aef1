#pragma once
// The player's wallet and account, between and during runs: coins, gems, account experience and level, energy with
// its timed refill (which also catches up on the time the app was closed), silver and golden keys, the first-start
// status, the in/out counters of coins and gems, the play-time counter and the last-open time.
// Every change goes through a property's setter, which takes a signed change (CoinData(-50) spends 50 coins). A
// change that would leave a balance below zero is refused: nothing changes, the setter returns false and logs it;
// callers still test the balance before paying. Sums saturate at the int range. Each setter saves Data::User at once
// (or marks it in an open SaveScope) and fires its event. The currency bar's counters move apart from the stored
// values (CoinModifier, GemModifier), so a fly-in can credit them icon by icon.

#include "core/Singleton.h"
#include "engine/core/Event.h"

#include <functional>

class CurrencyUIPanel;
namespace Config {
class General;
class Level;
}  // namespace Config
namespace Data {
struct User;
}

class UserManager : public Singleton<UserManager> {
public:
    // Events: after one or more account level-ups (once, with the final level), and after every key change.
    engine::Event<int> onLevelUp;
    engine::Event<> onSilverKeyChanged;
    engine::Event<> onGoldenKeyChanged;

    // What the currency bar shows (lags the stored values while a fly-in runs).
    int gemModifier = 0;
    int coinModifier = 0;

    // Bound by Init. The live record and the tables live for the whole process.
    int maxLevel = 0;      // the level table's row count
    int maxEnergy = 0;     // up to which the timed refill runs
    int expToLevelUp = 0;  // experience the next level needs
    Data::User* userData = nullptr;
    const Config::Level* levelConfig = nullptr;
    const Config::General* generalConfig = nullptr;
    engine::Ref<CurrencyUIPanel> currencyUIPanel;

    // Start-up: binds the record and tables, sets up a new player, the first-start status, the bar, the refill
    // timer (an interval listener of 1 s that runs on during the game pause) and the pause and quit handlers.
    void Init();

    // Properties. Getters read 0 before Init; setters do nothing (false) before Init.
    [[nodiscard]] int CoinData() const;
    bool CoinData(int change);  // also counts the change into coinIn (> 0) or coinOut (< 0)
    [[nodiscard]] int GemData() const;
    bool GemData(int change);  // also gemIn / gemOut
    [[nodiscard]] int ExpData() const;
    // Ignored (false, nothing saved) at the maximum level; otherwise adds and runs the level-up rule.
    bool ExpData(int change);
    [[nodiscard]] int EnergyData() const;
    // No upper limit: energy bought beyond the maximum stays. Restarts or stops the refill countdown.
    bool EnergyData(int change);
    [[nodiscard]] int SilverKeyData() const;
    bool SilverKeyData(int change);
    [[nodiscard]] int GoldenKeyData() const;
    bool GoldenKeyData(int change);
    [[nodiscard]] int Level() const;
    // At the top of the level table, or no row for the next level (which counts as the top).
    [[nodiscard]] bool IsMaxLevel() const;

    // How a coin price was met.
    enum class Payment {
        Paid,          // coins taken and the purchase made, written together
        TopUpOffered,  // too few coins: the gem top-up dialog is open and makes the purchase when confirmed
        Refused,       // no dialog to offer
    };
    // Pays `price` coins (the bar follows) and runs `purchase`, all of it in one store write; with too few coins it
    // offers the gem top-up dialog instead, whose confirmation pays the gems and runs `purchase` without coins.
    Payment PayCoins(int price, std::function<void()> purchase);

    // The displayed counters only.
    void CoinModifier(int change);
    void GemModifier(int change);

    // The steps of Init and of the setters, callable on their own.
    void SetDefaultUserData();
    void UpdateCurrenciesUI();
    // A countdown runs exactly while energy is below the maximum; the bar's timer shows exactly then.
    void UpdateEnergyRemainPanel();
    void CalculateXpLevelUp();
    // The refill timer: whole seconds of `elapsed` run the countdown down, each completed countdown adds energy
    // until the maximum. A countdown or refill of 0 or less in the table refills nothing. Counts one engagement.
    void Interval(float elapsed);
    void SaveUserLastOpen();
    void OnAppPause(bool pause);
    void OnAppQuit();

private:
    // The experience the level after `level` needs; 0 when that level has no row (the top).
    [[nodiscard]] int ExpToReach(int level) const;
    void ShowExp() const;
    void ShowEnergy() const;
};
