/*
 * Sells talent levels and looks up what the owned ones are worth. Init binds the record and the
 * table that purchases and stat lookups need, then follows account level-ups and has the page
 * build its cards. A purchase runs from UpgradeTalent, which checks rule and price, to
 * UpgradeSuccessCallback, which applies the level. Coins get there through a callback handed to
 * the payment, gems by a direct call inside a save scope.
 */
#include "progression/TalentManager.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameConfig.h"
#include "core/GameData.h"
#include "engine/core/Debug.h"
#include "progression/ProgressionHooks.h"
#include "progression/SaveScope.h"
#include "progression/TalentUIScreen.h"
#include "progression/UserManager.h"
#include "services/Tracking.h"

#include <algorithm>
#include <string>

namespace {

// The entry at `index`, 0 outside the list.
int At(const std::vector<int>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

void TalentManager::Init() {
    talenData = GameData::Load<Data::Talent>();
    talentConfig = GameConfig::Get<Config::Talent>();
    if (!talenData || !talentConfig) {
        engine::Debug::LogError("TalentManager.Init: the talent record or table is not loaded");
        // A null record marks a failed start: levels then read as 0, purchases are refused and
        // stats give 0.
        talenData = nullptr;
        return;
    }
    // Stored data is outside input: say once what will not count.
    for (const Data::TalentBase& owned : talenData->listData) {
        const Config::TalentBase* row = talentConfig->GetData(owned.id);
        if (!row) {
            engine::Debug::LogWarning("Data+Talent: talent " + std::to_string(owned.id) +
                                      " has no row in the talent table; it counts nowhere");
        } else if (owned.level < 0 || owned.level > MaxLevel(*row)) {
            engine::Debug::LogWarning("Data+Talent: talent " + std::to_string(owned.id) + " is at level " +
                                      std::to_string(owned.level) + ", outside 0.." + std::to_string(MaxLevel(*row)) +
                                      "; it counts nowhere");
        }
    }
    // The search includes inactive objects because the page is created switched off. The record
    // must be bound by now, since the cards that InitUI draws ask this manager for their levels.
    talentUIScreen = GetComponentInChildren<TalentUIScreen>(true);
    UserManager::Instance().onLevelUp.Add({this, &TalentManager::OnLevelUp});
    if (TalentUIScreen* page = talentUIScreen.Get()) page->InitUI();
}

// the rule of one talent

int TalentManager::MaxLevel(const Config::TalentBase& row) { return static_cast<int>(row.value.size()); }

int TalentManager::ValueIndex(const Config::TalentBase& row, int level) {
    return std::clamp(level - 1, 0, MaxLevel(row));
}

// With five levels, owned levels 0 and 1 both have value index 0 and so requirement index 1; level
// 3 gives 2 and 3, level 5 gives 4 and 4. The inner max keeps the upper bound from dropping below
// 0 for a row without levels, which std::clamp does not allow.
int TalentManager::RequireIndex(const Config::TalentBase& row, int level) {
    return std::clamp(ValueIndex(row, level) + 1, 0, std::max(MaxLevel(row) - 1, 0));
}

int TalentManager::RequiredLevel(const Config::TalentBase& row, int level) {
    return At(row.requireLevel, RequireIndex(row, level));
}

int TalentManager::Getlevel(int id) const { return talenData ? talenData->Getlevel(id) : 0; }

bool TalentManager::CanUpgrade(int id) const {
    const Config::TalentBase* row = talentConfig ? talentConfig->GetData(id) : nullptr;
    if (!row || !talenData) return false;
    const int level = talenData->Getlevel(id);
    return level >= 0 && level < MaxLevel(*row) && UserManager::Instance().Level() >= RequiredLevel(*row, level);
}

// purchase

TalentManager::Purchase TalentManager::UpgradeTalent(int id) {
    if (!CanUpgrade(id)) {
        engine::Debug::LogWarning("TalentManager.UpgradeTalent: talent " + std::to_string(id) +
                                  " cannot be upgraded now (unknown, at its maximum or above the account level)");
        return Purchase::Refused;
    }
    const Config::TalentBase& row = *talentConfig->GetData(id);
    const int level = talenData->Getlevel(id);
    const int coinPrice = At(row.upgradeCoinCost, level);
    const int gemPrice = At(row.upgradeGemCost, level);
    UserManager& user = UserManager::Instance();

    if (coinPrice > 0) {
        // The callback raises the level, not this method. It holds a Ref and the id, so it does
        // nothing if the manager is gone when it runs.
        const engine::Ref<TalentManager> self(this);
        const auto purchase = [self, id] {
            if (TalentManager* manager = self.Get()) manager->UpgradeSuccessCallback(id);
        };
        switch (user.PayCoins(coinPrice, purchase)) {
            case UserManager::Payment::Paid:
                return Purchase::Bought;
            case UserManager::Payment::TopUpOffered:
                return Purchase::TopUpOffered;
            case UserManager::Payment::Refused:
                break;
        }
        return Purchase::Refused;
    }
    // A cost entry outside the list reads as 0, so a level without a price is refused instead of
    // being given away.
    if (gemPrice <= 0) {
        engine::Debug::LogError("TalentManager.UpgradeTalent: talent " + std::to_string(id) +
                                " has no price at level " + std::to_string(level));
        return Purchase::Refused;
    }
    if (user.GemData() < gemPrice) {
        ProgressionHooks::GoToShop(*this);
        return Purchase::ShopOffered;
    }
    // Opened before the gems are taken, so the level save in UpgradeSuccessCallback is only marked
    // and gets written when the outermost scope ends. Saves that listeners of onTalentUpgraded
    // make through SaveScope join that write.
    SaveScope together;
    if (!user.GemData(-gemPrice)) return Purchase::Refused;
    user.GemModifier(-gemPrice);
    UpgradeSuccessCallback(id);
    return Purchase::Bought;
}

void TalentManager::UpgradeSuccessCallback(int id) {
    const Config::TalentBase* row = talentConfig ? talentConfig->GetData(id) : nullptr;
    // Checked again because the coin path arrives through a callback; a level already at the
    // maximum stays as it is.
    if (!row || !talenData || talenData->Getlevel(id) >= MaxLevel(*row)) return;
    // The level goes up first, since the save, the redraw and the event all take the new level
    // from the record.
    talenData->Upgrade(id);
    SaveScope::Save<Data::Talent>();
    if (TalentUIScreen* page = talentUIScreen.Get()) page->UpdateTalentUI(id);
    onTalentUpgraded.InvokeEach("TalentManager.onTalentUpgraded", id, talenData->Getlevel(id));
    Tracking::LogEventML_TalentUpgrade();
}

// stats

int TalentManager::GetStatValue(int idStat) const {
    if (!talenData || !talentConfig) return 0;
    for (const Data::TalentBase& owned : talenData->listData) {
        const Config::TalentBase* row = talentConfig->GetData(owned.id);
        // Level 1 reads value[0]. Level 0 and levels outside the table are passed over, which
        // keeps the index in range and lets a later talent with the same stat answer.
        if (!row || owned.level < 1 || owned.level > MaxLevel(*row)) continue;
        if (row->idStat == idStat) return row->value[static_cast<std::size_t>(owned.level - 1)];
    }
    return 0;
}

void TalentManager::OnLevelUp(int /*level*/) {
    if (TalentUIScreen* page = talentUIScreen.Get()) page->UpdateTalentUI(-1);
}
