#pragma once
// Talents: permanent account upgrades bought level by level with coins or gems. Owns the talent levels
// (Data::Talent), the purchase rule, the stat lookup the run and the equipment page read, and the event fired
// after every bought level. A purchase never goes beyond the talent's maximum level nor below its account-level
// requirement, and the level is written together with its price.
// Stored talents without a table row, or above their maximum level, stay in the record but count nowhere.

#include "core/Singleton.h"
#include "engine/core/Event.h"

class TalentUIScreen;
namespace Config {
struct TalentBase;
class Talent;
}  // namespace Config
namespace Data {
struct Talent;
}

class TalentManager : public Singleton<TalentManager> {
public:
    // After every bought level: talent id and its new level.
    engine::Event<int, int> onTalentUpgraded;
    // Bound by Init.
    Data::Talent* talenData = nullptr;
    const Config::Talent* talentConfig = nullptr;
    engine::Ref<TalentUIScreen> talentUIScreen;

    // Start-up: binds the record, finds the talent page among the object's children (inactive ones too),
    // follows account level-ups and builds the page.
    void Init();

    enum class Purchase {
        Bought,        // paid and one level up
        TopUpOffered,  // too few coins: the gem top-up dialog is open
        ShopOffered,   // too few gems: the home pager moved to the shop
        Refused,       // unknown talent, at its maximum, above the account level, or no price in the table
    };
    // Buys the next level of talent `id`.
    Purchase UpgradeTalent(int id);
    // Applies one bought level: level up, save, redraw the card, fire onTalentUpgraded.
    void UpgradeSuccessCallback(int id);

    // The value of the first owned talent (in the order first bought) that raises `idStat`; 0 when none.
    [[nodiscard]] int GetStatValue(int idStat) const;
    // Account level-ups redraw every card.
    void OnLevelUp(int level);

    // The rule of one talent row at an owned level L (0 = not bought).
    [[nodiscard]] static int MaxLevel(const Config::TalentBase& row);
    // The index of the value shown (clamp(L - 1, 0, N)) and of the requirement shown and enforced
    // (clamp(that + 1, 0, N - 1)).
    [[nodiscard]] static int ValueIndex(const Config::TalentBase& row, int level);
    [[nodiscard]] static int RequireIndex(const Config::TalentBase& row, int level);
    // The account level the next level needs; 0 when the row has no such entry.
    [[nodiscard]] static int RequiredLevel(const Config::TalentBase& row, int level);
    // Whether the next level may be bought now (below the maximum, the account level reached).
    [[nodiscard]] bool CanUpgrade(int id) const;
    [[nodiscard]] int Getlevel(int id) const;
};
