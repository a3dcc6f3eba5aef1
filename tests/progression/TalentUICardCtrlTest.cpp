/*
 * Checks the talent page's cards: their tab, what they show for a given talent level and account
 * level, and how they react to a level-up and to taps. The page is reached through TalentManager,
 * so Start has to build the screens first. Tests either prepare the records before Start or change
 * them later and refresh the page themselves. Cards are addressed by their position in the table,
 * not by talent id: position 4 is talent 5, and position 7 is talent 9 because there is no talent
 * 8.
 */
#include "progression/TalentUICardCtrl.h"

#include "ProgressionSceneSupport.h"
#include "core/ui/UISlider.h"
#include "core/ui/UIText.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/TalentUIScreen.h"

namespace {

using testing_support::ProgressionSceneTest;

// Talent 1: attack 4 a level, 20 levels, coins from 200; level L + 1 needs account level requireLevel[L] (1, 1, 3,
// 5 ...). Talent 5: one level for 120 gems at account level 8. Cards follow the table: 1, 2, 3, 4, 5, 6, 7, 9, 10, 11.
class TalentUICardCtrlTest : public ProgressionSceneTest {
protected:
    TalentUIScreen& Page() { return *TalentManager::Instance().talentUIScreen.Get(); }
    TalentUICardCtrl& Card(std::size_t index) { return *Page().listTalentUICardCtrl.at(index).Get(); }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object.Get()->activeSelf(); }
    static bool ButtonShown(const TalentUICardCtrl& card) {
        return card.buttonUpgrade.Get()->gameObject().activeSelf();
    }
};

// One card is sampled from each of the three tabs: talents 1, 5 and 11.
TEST_F(TalentUICardCtrlTest, EveryTalentHasACardUnderTheTabOfItsQuality) {
    Start();
    ASSERT_EQ(Page().listTalentUICardCtrl.size(), 10u);
    EXPECT_EQ(Card(0).transform().parent(), Page().listTabContent[0].Get());
    EXPECT_EQ(Card(4).transform().parent(), Page().listTabContent[1].Get());
    EXPECT_EQ(Card(9).transform().parent(), Page().listTabContent[2].Get());
}

TEST_F(TalentUICardCtrlTest, CardStates) {
    struct Case {
        const char* what;
        std::size_t card;
        int talent;
        int owned;
        int accountLevel;
        bool button;
        bool locked;
        bool atMax;
        const char* level;
        const char* price;
        const char* requirement;
        int value;  // shown in the description
    };
    // With two levels owned, the next one needs requireLevel[2], which is 3: account level 2 locks
    // the card and level 3 shows the button. The description gives the value at the owned level, 2
    // x 4 = 8, but an unbought talent shows what its first level would give, 4.
    const Case cases[] = {
        {"never bought: the first value, the second requirement", 0, 1, 0, 1, true, false, false, "0/20", "200", "1",
         4},
        {"level 2 at account level 2: locked by level 3", 0, 1, 2, 2, false, true, false, "2/20", "", "3", 8},
        {"level 2 at account level 3", 0, 1, 2, 3, true, false, false, "2/20", "260", "3", 8},
        {"at the maximum", 4, 5, 1, 60, false, false, true, "", "", "8", 1},
        {"gem-priced", 4, 5, 0, 8, true, false, false, "0/1", "120", "8", 1},
    };
    Start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Talent().listData = {};
        for (int i = 0; i < c.owned; ++i) Talent().Upgrade(c.talent);
        User().level = c.accountLevel;
        // The records were changed directly and not through the managers, so the page has to be
        // told to refresh.
        Page().UpdateTalentUI(-1);
        TalentUICardCtrl& card = Card(c.card);
        EXPECT_EQ(ButtonShown(card), c.button);
        EXPECT_EQ(Shown(card.panelLocked), c.locked);
        EXPECT_EQ(Shown(card.labelMax), c.atMax);
        EXPECT_EQ(card.labelLevel.Get()->gameObject().activeSelf(), !c.atMax);
        // At the maximum the level label is hidden, so its text is not compared; the price is
        // likewise compared only where the button is shown.
        if (!c.atMax) {
            EXPECT_EQ(card.labelLevel.Get()->text, c.level);
        }
        if (c.button) {
            EXPECT_EQ(card.labelPrice.Get()->text, c.price);
        }
        ASSERT_TRUE(card.labelRequire.Get()->args.has_value());
        // Compares the number handed to the text and not the finished sentence, so the check does
        // not depend on the wording of a language.
        EXPECT_EQ(std::get<std::int64_t>(card.labelRequire.Get()->args->at(0).value), std::stoi(c.requirement));
        EXPECT_EQ(std::get<std::int64_t>(card.labelDescription.Get()->args->at(0).value), c.value);
        // The bar changes colour only at the maximum; a locked card keeps the ordinary one.
        const engine::Color fill = card.levelFillBar.Get()->color;
        EXPECT_EQ(fill, engine::ColorUtility::ParseHtmlString(c.atMax ? "#11b6d6" : "#86b250"));
    }
}

TEST_F(TalentUICardCtrlTest, AnAccountLevelUpUnlocksTheCard) {
    // Two levels bought before the start make account level 3 the next requirement, one above the
    // level 2 passed to Start.
    Talent().Upgrade(1);
    Talent().Upgrade(1);
    Start(2);
    ASSERT_TRUE(Shown(Card(0).panelLocked));
    ASSERT_TRUE(UserManager::Instance().ExpData(110));  // level 2 to 3 needs 110
    // Nothing refreshes the page here, so the card has to follow the level-up by itself.
    EXPECT_FALSE(Shown(Card(0).panelLocked));
    EXPECT_TRUE(ButtonShown(Card(0)));
}

TEST_F(TalentUICardCtrlTest, TapsCloserThanTheGuardAreDropped) {
    User().coin = 10000;
    Start();
    TalentUICardCtrl& card = Card(0);
    Page().gameObject().SetActive(true);
    Frames(30);  // the cards come in
    TapOn(*card.buttonUpgrade.Get());
    // TapOn runs one frame before and one after the tap, so this second tap comes about two frames
    // after the first.
    TapOn(*card.buttonUpgrade.Get());
    EXPECT_EQ(Talent().Getlevel(1), 1) << "a double tap buys one level";
    // About half a second, enough for the guard to let the next tap through.
    Frames(30);
    TapOn(*card.buttonUpgrade.Get());
    EXPECT_EQ(Talent().Getlevel(1), 2);
    // The second level costs 230, so 9570 coins remain; had the dropped tap been paid for, fewer
    // would be left.
    EXPECT_EQ(UserManager::Instance().CoinData(), 10000 - 200 - 230);
    EXPECT_EQ(card.labelLevel.Get()->text, "2/20");
}

TEST_F(TalentUICardCtrlTest, LevelFillIsGuardedAgainstATalentWithoutLevels) {
    EXPECT_FLOAT_EQ(TalentUICardCtrl::LevelFill(3, 4), 0.75f);
    // A plain division would give 0 / 0, which is NaN in floating point and not an empty bar.
    EXPECT_FLOAT_EQ(TalentUICardCtrl::LevelFill(0, 0), 0.0f);
}

}  // namespace
