/*
 * Checks buying talents through TalentManager: the price, the level, the upgrade event and the
 * stored records for each outcome of UpgradeTalent, then the stat values that owned talents give.
 * Most tests prepare the save first, call Start, and then buy. With Start(true) the save counts as
 * a returning player's, so the prepared balances are not replaced by the start values. Tests that
 * expect an event, or expect none, call Listen before the purchase.
 */
#include "progression/TalentManager.h"

#include "ProgressionTestSupport.h"
#include "core/GameMaster.h"
#include "engine/core/Debug.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using testing_support::ProgressionTest;
using Purchase = TalentManager::Purchase;

class TalentManagerTest : public ProgressionTest {
protected:
    // Call it after Start, which creates the TalentManager that owns the event. The recorded pairs
    // let a test check the number and order of events as well as their content.
    void Listen() {
        Talents().onTalentUpgraded.Add([this](int id, int level) { upgrades.emplace_back(id, level); });
    }
    std::vector<std::pair<int, int>> upgrades;
};

// Talent 1 costs 200 coins from level 0; talent 5 (one level) costs 120 gems and needs account level 8.
TEST_F(TalentManagerTest, BuyingALevelPaysItsPriceAndWritesBothTogether) {
    Start();
    Listen();
    EXPECT_EQ(Talents().UpgradeTalent(1), Purchase::Bought);
    // A fresh save starts with 500 coins, so the price of 200 leaves 300. The balance, the bar's
    // counter and the stored record must agree.
    EXPECT_EQ(Wallet().CoinData(), 300);
    EXPECT_EQ(Wallet().coinModifier, 300);
    EXPECT_EQ(Stored<Data::User>().coin, 300);
    EXPECT_EQ(Stored<Data::Talent>().Getlevel(1), 1);

    // Exactly the account level that talent 5 needs. The 150 gems less the price of 120 leave 30.
    User().level = 8;
    User().gem = 150;
    EXPECT_EQ(Talents().UpgradeTalent(5), Purchase::Bought);
    EXPECT_EQ(Wallet().GemData(), 30);
    EXPECT_EQ(Stored<Data::User>().gem, 30);
    EXPECT_EQ(Stored<Data::Talent>().Getlevel(5), 1);
    EXPECT_EQ(upgrades, (std::vector<std::pair<int, int>>{{1, 1}, {5, 1}}));
}

// What the button visibility enforces holds in the purchase too; nothing is paid.
TEST_F(TalentManagerTest, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* what;
        int talent;
        int ownedLevel;
        int accountLevel;
    };
    const Case cases[] = {
        {"at its maximum (talent 5 has one level)", 5, 1, 60},
        {"above the account level (talent 3 needs level 3)", 3, 0, 2},
        {"no table row", 8, 0, 60},
    };
    const engine::Debug::ScopedSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        User().level = c.accountLevel;
        User().gem = 1000;
        User().coin = 100000;
        // Brings talent 5 to its only level, so the first case is refused by the maximum although
        // level 60 and 1000 gems would allow it.
        for (int i = 0; i < c.ownedLevel; ++i) Talent().Upgrade(c.talent);
        Start(true);
        Listen();
        EXPECT_EQ(Talents().UpgradeTalent(c.talent), Purchase::Refused);
        EXPECT_EQ(Wallet().GemData(), 1000);
        EXPECT_EQ(Wallet().CoinData(), 100000);
        EXPECT_EQ(Talents().Getlevel(c.talent), c.ownedLevel);
        EXPECT_TRUE(upgrades.empty());
    }
}

TEST_F(TalentManagerTest, TooFewCoinsOffersTheGemTopUpWhichStillRaisesTheLevel) {
    BuildDialogs();
    // 150 coins are fewer than the 200 that talent 1 costs, so the purchase waits for the dialog
    // and the level stays 0 until it is confirmed.
    User().coin = 150;
    User().gem = 100;
    Start(true);
    Listen();
    EXPECT_EQ(Talents().UpgradeTalent(1), Purchase::TopUpOffered);
    EXPECT_EQ(Talents().Getlevel(1), 0);
    const int gems = Wallet().GemData();
    // The gems asked are worth the whole price of 200, not just the missing 50 coins; that is why
    // the 150 coins are still there afterwards.
    const int asked = GameMaster::ConvertCoinToGem(200);
    ASSERT_GT(asked, 0);
    ConfirmTopUp();
    EXPECT_EQ(Wallet().GemData(), gems - asked);
    EXPECT_EQ(Wallet().gemModifier, gems - asked);
    EXPECT_EQ(Wallet().CoinData(), 150) << "the top-up pays gems instead of the coins";
    EXPECT_EQ(Stored<Data::Talent>().Getlevel(1), 1);
    EXPECT_EQ(upgrades, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(TalentManagerTest, TooFewGemsMovesToTheShopAndBuysNothing) {
    std::vector<int> pages;
    int shopScrolls = 0;
    GameHooks::scrollHomeToPage = [&](int page) { pages.push_back(page); };
    ProgressionHooks::scrollShopToBottom = [&] { ++shopScrolls; };
    User().level = 8;
    // One gem short of the price of 120, with the account level met, so only the balance stands in
    // the way.
    User().gem = 119;
    Start(true);
    EXPECT_EQ(Talents().UpgradeTalent(5), Purchase::ShopOffered);
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_EQ(shopScrolls, 0) << "the shop scrolls one frame later";
    Frames(2);
    EXPECT_EQ(shopScrolls, 1);
    EXPECT_EQ(Wallet().GemData(), 119);
    EXPECT_EQ(Talents().Getlevel(5), 0);
}

TEST_F(TalentManagerTest, StatValueIsTheFirstOwnedTalentOfThatStat) {
    // Talent 12 raises stat 1 like talent 1 does.
    std::string talents;
    {
        std::ifstream shipped(data.Path() / "DataCSV" / "TalentConfig.txt");
        talents.assign(std::istreambuf_iterator<char>(shipped), {});
    }
    // Has to be written before Start, which parses the tables. The leading line break keeps the
    // new row off the table's last line even if that line has no break of its own.
    WriteTable("TalentConfig", talents + "\n12|talent_name_1|talent_des_1|1|1|100,200|1,1|0,0|10,10");
    struct Case {
        const char* what;
        std::vector<Data::TalentBase> owned;
        int stat;
        int value;
    };
    // Talent 1 gives 4 a level, so level 3 gives 12; talent 12 gives 100 at level 1. Values are
    // not summed: with both owned, the order of the list decides. In the case with level 7, talent
    // 12 has only two levels, so it is passed over and talent 1 at level 2 gives 8.
    const Case cases[] = {
        {"nothing owned", {}, 1, 0},
        {"talent 1 at level 3", {{1, 3}}, 1, 12},
        {"talent 2 raises health", {{2, 2}}, 15, 60},
        {"the one bought first counts", {{12, 1}, {1, 3}}, 1, 100},
        {"the one bought first counts, the other way", {{1, 3}, {12, 2}}, 1, 12},
        {"an unknown talent counts nowhere", {{99, 3}, {1, 1}}, 1, 4},
        {"a level above the maximum counts nowhere", {{12, 7}, {1, 2}}, 1, 8},
        {"level 0 counts nowhere", {{12, 0}}, 1, 0},
    };
    const engine::Debug::ScopedSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        Talent().listData = c.owned;
        Start(true);
        EXPECT_EQ(Talents().GetStatValue(c.stat), c.value);
    }
}

// The purchase is written before UpgradeTalent returns: a process killed right after keeps both the price and
// the level.
TEST_F(TalentManagerTest, ATalentBoughtJustBeforeAKillKeepsItsLevel) {
    // The purchase runs in a forked child, whose memory is gone after the kill, so the parent can
    // only see what reached the save file. Start runs in the child alone, which is why the checks
    // below read the records and not the managers.
    ASSERT_TRUE(KilledRightAfter([this] {
        Start();
        return Talents().UpgradeTalent(1) == Purchase::Bought;
    }));
    EXPECT_EQ(Talent().Getlevel(1), 1);
    EXPECT_EQ(User().coin, 300);
}

}  // namespace
