/*
 * Keeps the live user record and moves its balances through one shared helper, which refuses a
 * change that would end below zero. Init binds the record, the tables and the bar, and nearly
 * everything else does nothing until it has succeeded. From there control comes from two sides:
 * callers use the setters, which change the record, save it and fire events, while a one-second
 * timer runs the energy refill. Stored coins and gems and the counters shown for them are separate
 * numbers, so a setter for either leaves the bar alone and the caller moves the shown counter
 * itself.
 */
#include "progression/UserManager.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/GameUpdate.h"
#include "core/Rounding.h"
#include "core/ui/ConfirmUIPopup.h"
#include "core/ui/PopupManager.h"
#include "engine/core/Debug.h"
#include "progression/CurrencyUIPanel.h"
#include "progression/SaveScope.h"
#include "services/Tracking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// a + b within the int range.
int SaturatingAdd(int a, int b) { return Rounding::ClampToInt(static_cast<std::int64_t>(a) + b); }

// Applies a signed change to a balance unless it would fall below zero; logs a refusal.
bool ChangeBalance(int& balance, int change, const char* what) {
    // The sum is made in 64 bits so it cannot overflow before it is tested. A balance of 30 with a
    // change of -50 gives -20 and is refused untouched; 2147483600 plus 100 passes the test and is
    // then held at 2147483647.
    const std::int64_t next = static_cast<std::int64_t>(balance) + change;
    if (next < 0) {
        engine::Debug::LogWarning(std::string("UserManager: refused a change of ") + std::to_string(change) + " " +
                                  what + " (balance " + std::to_string(balance) + ")");
        return false;
    }
    balance = Rounding::ClampToInt(next);
    return true;
}

}  // namespace

// start-up

void UserManager::Init() {
    userData = GameData::Load<Data::User>();
    levelConfig = GameConfig::Get<Config::Level>();
    generalConfig = GameConfig::Get<Config::General>();
    currencyUIPanel = PopupManager::Get<CurrencyUIPanel>();
    if (!userData || !levelConfig || !generalConfig || !generalConfig->data) {
        engine::Debug::LogError("UserManager.Init: the user record or the level and general tables are not loaded");
        // Dropping the record puts the manager back in its state before Init: getters read 0 and
        // setters return false. It also lets the other methods use generalConfig->data without a
        // test, since a bound record implies that the data was there.
        userData = nullptr;
        return;
    }
    maxLevel = static_cast<int>(levelConfig->listData.size());
    maxEnergy = generalConfig->data->energyMax;

    // The order matters. The starting values are given only while userStatus is negative, and the
    // next line ends that state: a new record goes to 0, any later start to 1. The experience
    // threshold follows, because it depends on the starting level.
    SetDefaultUserData();
    userData->userStatus = userData->userStatus < 0 ? 0 : 1;
    expToLevelUp = ExpToReach(userData->level);
    UpdateCurrenciesUI();
    UpdateEnergyRemainPanel();

    // Subscribed last, so the timer and the pause and quit handlers meet a fully bound manager; a
    // failed Init has returned before this and registers nothing.
    GameUpdate::Subscribe(GameUpdate::FrameCallback(this, &UserManager::Interval), 1, true);
    GameLauncher::onApplicationQuit.Add({this, &UserManager::OnAppQuit});
    GameLauncher::onApplicationPause.Add({this, &UserManager::OnAppPause});
}

void UserManager::SetDefaultUserData() {
    if (!userData || !generalConfig || userData->userStatus >= 0) return;
    const Config::GeneralBase& general = *generalConfig->data;
    userData->energy = general.startEnergy;
    userData->level = general.startLevel;
    userData->coin = general.startCoin;
    userData->gem = general.startGem;
}

// The cost of a level stands in the row of the level being reached: at level 4 the row of level 5
// is read. With 60 rows, level 60 has no next row and gives 0.
int UserManager::ExpToReach(int level) const {
    if (!levelConfig || level >= maxLevel) return 0;
    const Config::LevelBase* next = levelConfig->GetData(level + 1);
    return next ? next->expToLevelUp : 0;
}

// properties

int UserManager::CoinData() const { return userData ? userData->coin : 0; }

bool UserManager::CoinData(int change) {
    if (!userData || !ChangeBalance(userData->coin, change, "coins")) return false;
    if (change > 0) userData->coinIn = SaturatingAdd(userData->coinIn, change);
    // The signed change is added as it is, so coinOut runs downwards: after spending 50 and then
    // 30 from a fresh record it holds -80. gemOut works the same way.
    if (change < 0) userData->coinOut = SaturatingAdd(userData->coinOut, change);
    SaveScope::Save<Data::User>();
    return true;
}

int UserManager::GemData() const { return userData ? userData->gem : 0; }

bool UserManager::GemData(int change) {
    if (!userData || !ChangeBalance(userData->gem, change, "gems")) return false;
    if (change > 0) userData->gemIn = SaturatingAdd(userData->gemIn, change);
    if (change < 0) userData->gemOut = SaturatingAdd(userData->gemOut, change);
    SaveScope::Save<Data::User>();
    return true;
}

int UserManager::ExpData() const { return userData ? userData->exp : 0; }

bool UserManager::ExpData(int change) {
    // The top level is tested before the balance is touched, since experience there has no further
    // level to count towards. A negative change is allowed elsewhere but cannot take a level back,
    // because the level-up rule only climbs.
    if (!userData || IsMaxLevel()) return false;
    if (!ChangeBalance(userData->exp, change, "experience")) return false;
    CalculateXpLevelUp();
    SaveScope::Save<Data::User>();
    return true;
}

int UserManager::EnergyData() const { return userData ? userData->energy : 0; }

bool UserManager::EnergyData(int change) {
    if (!userData || !ChangeBalance(userData->energy, change, "energy")) return false;
    // Runs before the save so that a countdown started or stopped by this change is written
    // together with the new energy.
    UpdateEnergyRemainPanel();
    SaveScope::Save<Data::User>();
    ShowEnergy();
    return true;
}

int UserManager::SilverKeyData() const { return userData ? userData->silverKey : 0; }

bool UserManager::SilverKeyData(int change) {
    if (!userData || !ChangeBalance(userData->silverKey, change, "silver keys")) return false;
    SaveScope::Save<Data::User>();
    // Fired after the balance has changed and its save was requested, so a listener that reads
    // SilverKeyData sees the new number.
    onSilverKeyChanged.InvokeEach("UserManager.onSilverKeyChanged");
    return true;
}

int UserManager::GoldenKeyData() const { return userData ? userData->goldenKey : 0; }

bool UserManager::GoldenKeyData(int change) {
    if (!userData || !ChangeBalance(userData->goldenKey, change, "golden keys")) return false;
    SaveScope::Save<Data::User>();
    onGoldenKeyChanged.InvokeEach("UserManager.onGoldenKeyChanged");
    return true;
}

int UserManager::Level() const { return userData ? userData->level : 0; }

bool UserManager::IsMaxLevel() const {
    return !userData || !levelConfig || userData->level >= maxLevel || !levelConfig->GetData(userData->level + 1);
}

UserManager::Payment UserManager::PayCoins(int price, std::function<void()> purchase) {
    if (CoinData() < price) {
        ConfirmUIPopup* topUp = PopupManager::Get<ConfirmUIPopup>();
        if (!topUp) return Payment::Refused;
        // The purchase is handed over to the dialog here and no coins are taken on this path, so
        // the caller must not treat TopUpOffered as a completed purchase.
        topUp->InitUI(price, std::move(purchase));
        return Payment::TopUpOffered;
    }
    // Open until the function returns, so the coin payment and whatever the purchase saves are
    // held together. Without it the payment would be written on its own before the purchase had
    // run.
    SaveScope together;
    if (!CoinData(-price)) return Payment::Refused;
    CoinModifier(-price);
    if (purchase) purchase();
    return Payment::Paid;
}

void UserManager::CoinModifier(int change) {
    coinModifier = SaturatingAdd(coinModifier, change);
    if (CurrencyUIPanel* bar = currencyUIPanel.Get()) bar->UpdateCoin(coinModifier);
}

void UserManager::GemModifier(int change) {
    gemModifier = SaturatingAdd(gemModifier, change);
    if (CurrencyUIPanel* bar = currencyUIPanel.Get()) bar->UpdateGem(gemModifier);
}

// level, bar and energy

void UserManager::CalculateXpLevelUp() {
    if (!userData) return;
    const int before = userData->level;
    // One gain may cross several levels. With costs of 100 and 120, 250 experience at level 1
    // gives level 3 with 30 left. The threshold is read again after each step, and on reaching the
    // top the surplus is dropped.
    while (!IsMaxLevel() && userData->exp >= expToLevelUp) {
        userData->level += 1;
        userData->exp -= expToLevelUp;
        if (IsMaxLevel()) {
            userData->exp = 0;
            break;
        }
        expToLevelUp = ExpToReach(userData->level);
    }
    if (userData->level != before) {
        onLevelUp.InvokeEach("UserManager.onLevelUp", userData->level);
        if (CurrencyUIPanel* bar = currencyUIPanel.Get()) bar->UpdateLevel(userData->level);
        Tracking::UserLevel(userData->level);
    }
    ShowExp();
}

void UserManager::UpdateCurrenciesUI() {
    if (!userData) return;
    // Sets the shown counters equal to the stored balances, which discards any difference that had
    // built up between them.
    gemModifier = userData->gem;
    coinModifier = userData->coin;
    if (CurrencyUIPanel* bar = currencyUIPanel.Get()) {
        bar->UpdateGem(gemModifier);
        bar->UpdateCoin(coinModifier);
        bar->UpdateLevel(userData->level);
    }
    ShowEnergy();
    ShowExp();
}

void UserManager::ShowExp() const {
    CurrencyUIPanel* bar = currencyUIPanel.Get();
    if (!bar || !userData) return;
    if (IsMaxLevel()) {
        bar->UpdateExp(1, 1);
    } else {
        bar->UpdateExp(userData->exp, expToLevelUp);
    }
}

void UserManager::ShowEnergy() const {
    if (CurrencyUIPanel* bar = currencyUIPanel.Get(); bar && userData) bar->UpdateEnergy(userData->energy, maxEnergy);
}

void UserManager::UpdateEnergyRemainPanel() {
    if (!userData || !generalConfig) return;
    const bool refilling = userData->energy < maxEnergy;
    if (refilling) {
        // Loads a full countdown only when none is running. Spending energy twice in a row
        // therefore does not push the next refill back: with 40 seconds left, the second purchase
        // still leaves 40.
        if (userData->energyRemain <= 0) userData->energyRemain = std::max(generalConfig->data->energyCountdown, 0);
    } else {
        userData->energyRemain = 0;
    }
    if (CurrencyUIPanel* bar = currencyUIPanel.Get()) {
        if (refilling) bar->UpdateRemain(userData->energyRemain);
        bar->PanelRemainEnable(refilling);
    }
}

void UserManager::Interval(float elapsed) {
    if (!userData || !generalConfig) return;
    const int countdown = generalConfig->data->energyCountdown;
    const int recover = generalConfig->data->energyRecover;
    CurrencyUIPanel* bar = currencyUIPanel.Get();
    // A table without a positive countdown and refill would never finish a countdown: nothing refills.
    if (userData->energy < maxEnergy && countdown > 0 && recover > 0) {
        int seconds = std::isfinite(elapsed) && elapsed > 0 ? Rounding::ClampToInt(std::trunc(double(elapsed))) : 0;
        userData->energyRemain = std::max(userData->energyRemain, 0);
        // Each pass either finishes the countdown and adds energy or spends the rest of the seconds, and energy
        // only rises, so the loop ends after at most maxEnergy / recover refills.
        while (seconds > 0) {
            // Example with a maximum of 20, a countdown of 60 and a refill of 1: energy 17 with 10
            // seconds left and 75 elapsed. Ten seconds give 18, sixty more give 19, and the last
            // five leave 55 on the new countdown.
            if (seconds > userData->energyRemain) {
                seconds -= userData->energyRemain;
                userData->energyRemain = 0;
            } else {
                userData->energyRemain -= seconds;
                seconds = 0;
            }
            if (userData->energyRemain > 0) continue;
            userData->energy = SaturatingAdd(userData->energy, recover);
            ShowEnergy();
            // Seconds left over once the maximum is reached are dropped, and the countdown is
            // zeroed so that the next spending starts a full one.
            if (userData->energy >= maxEnergy) {
                userData->energyRemain = 0;
                if (bar) bar->PanelRemainEnable(false);
                break;
            }
            userData->energyRemain = countdown;
        }
        if (bar && userData->energy < maxEnergy) bar->UpdateRemain(userData->energyRemain);
    }
    userData->engagement = SaturatingAdd(userData->engagement, 1);
}

// pause and quit

void UserManager::SaveUserLastOpen() {
    if (!userData) return;
    userData->lastOpen = GameNetwork::Current().ToString();
    Tracking::Engagement(userData->engagement);
}

void UserManager::OnAppPause(bool pause) {
    // The time is stamped as the pause begins; coming back from it (false) leaves the stamp alone.
    if (pause) SaveUserLastOpen();
}

void UserManager::OnAppQuit() { SaveUserLastOpen(); }
