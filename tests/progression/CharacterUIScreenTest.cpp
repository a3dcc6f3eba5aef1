/*
 * Checks the hero page against hero level, account level and owned materials. A test fills in the
 * data, starts the scene at an account level and then sets the hero's level directly, reading the
 * result from the page's labels and active objects. The last test goes through the real upgrade
 * button instead and follows the cost into coins and materials.
 */
#include "progression/CharacterUIScreen.h"

#include "ProgressionSceneSupport.h"
#include "core/ui/UIText.h"
#include "engine/ui/Text.h"
#include "progression/HeroStatUICtrl.h"
#include "progression/HeroUICtrl.h"

#include <vector>

namespace {

using testing_support::ProgressionSceneTest;

// Hero 1: maximum level 60; its stats unlock at hero levels 5, 10, 15 ... (10 attack at 5).
class CharacterUIScreenTest : public ProgressionSceneTest {
protected:
    CharacterUIScreen& Page() { return *Inventory().characterUIScreen.Get(); }
    // A missing object counts as not shown.
    static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }
    // Collects all visible states instead of stopping at the first, so two at once fail the
    // comparison just as none does.
    std::vector<const char*> Area() {
        std::vector<const char*> shown;
        if (Shown(&Page().buttonUpgrade.Get()->gameObject())) shown.push_back("button");
        if (Shown(Page().upgradeReach.Get())) shown.push_back("reach");
        if (Shown(Page().upgradeMax.Get())) shown.push_back("max");
        return shown;
    }
    void SetHeroLevel(int level) {
        // Writes the level without paying for it, so the page has to be refreshed by hand.
        Hero().GetHero()->level = level;
        Page().UpdateUI();
    }
};

TEST_F(CharacterUIScreenTest, TheUpgradeAreaShowsExactlyOneOfItsThreeStates) {
    // Four pieces of material 6; with one needed for the next level the label reads "4/1".
    Equip().listMaterial = {{6, 4}};
    Start(5);
    SetHeroLevel(3);
    EXPECT_EQ(Area(), std::vector<const char*>{"button"});
    EXPECT_EQ(Page().labelRequired.Get()->text, "4/1");
    EXPECT_EQ(Page().labelUpgradePrice.Get()->text, "230");  // level 4 costs 230 coins

    SetHeroLevel(5);
    EXPECT_EQ(Area(), std::vector<const char*>{"reach"}) << "at the account level";
    // The level to reach is one above the account's 5. Reading the argument and not the text keeps
    // the check independent of the wording.
    EXPECT_EQ(std::get<std::int64_t>(Page().labelReach.Get()->args->at(0).value), 6);
    // No UpdateUI follows, so the page has to react to the new account level by itself.
    ASSERT_TRUE(UserManager::Instance().ExpData(140));  // account level 6
    EXPECT_EQ(Area(), std::vector<const char*>{"button"}) << "the next account level brings the button back";

    // Level 60 is also above the account's level 6, so the maximum must win over the "reach"
    // state.
    SetHeroLevel(60);
    EXPECT_EQ(Area(), std::vector<const char*>{"max"});
    EXPECT_EQ(Page().labelHpBonus.Get()->text, "");
    EXPECT_EQ(Page().labelDmgBonus.Get()->text, "");
}

TEST_F(CharacterUIScreenTest, StatLinesUnlockAtTheirLevelAndThePortraitsEndWithAPlaceholder) {
    Start(20);
    SetHeroLevel(10);
    std::vector<HeroStatUICtrl*> lines;
    for (engine::Transform* child : Page().heroStatUICtrlContent.Get()->children()) {
        // Inactive children are left out, so the count below covers just the lines a player sees.
        if (child->gameObject().activeSelf()) lines.push_back(child->gameObject().GetComponent<HeroStatUICtrl>());
    }
    ASSERT_EQ(lines.size(), 9u);
    // With stats unlocking at 5, 10 and 15, a level 10 hero has the first two lines checked and
    // the third locked.
    EXPECT_TRUE(Shown(lines[0]->iconChecked.Get()));
    EXPECT_TRUE(Shown(lines[1]->iconChecked.Get())) << "unlocked at exactly the hero's level";
    EXPECT_FALSE(Shown(lines[2]->iconChecked.Get()));
    EXPECT_TRUE(Shown(lines[2]->panelDisable.Get()));
    EXPECT_TRUE(Shown(&lines[2]->labelLevel.Get()->gameObject()));

    std::vector<int> portraits;
    for (engine::Transform* child : Page().heroUICtrlContent.Get()->children()) {
        if (auto* portrait = child->gameObject().GetComponent<HeroUICtrl>()) portraits.push_back(portrait->idHero());
    }
    // Hero 1 comes first; the placeholder reports id 0 and must stand last.
    EXPECT_EQ(portraits, (std::vector<int>{1, 0}));
}

TEST_F(CharacterUIScreenTest, TheUpgradeButtonRaisesTheHeroAndTheTotals) {
    Equip().listMaterial = {{6, 4}};
    User().coin = 1000;
    Start(5);
    SetHeroLevel(1);
    // Kept as a copy, because the label's own text changes with the upgrade.
    const std::string hp = Page().labelHpBase.Get()->text;
    Page().buttonUpgrade.Get()->OnClicked();
    EXPECT_EQ(Hero().GetHero()->level, 2);
    // Level 2 costs 200 of the 1000 coins, and one of the four materials goes with it, hence "3/1"
    // below.
    EXPECT_EQ(UserManager::Instance().CoinData(), 800);
    EXPECT_NE(Page().labelHpBase.Get()->text, hp);
    EXPECT_EQ(Page().labelRequired.Get()->text, "3/1");
}

}  // namespace
