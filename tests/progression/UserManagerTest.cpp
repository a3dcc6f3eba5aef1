/*
 * Checks the account's balances, experience, energy refill and last-open time as UserManager keeps
 * them. Tests set fields of the live record, call Start, change values through the manager's
 * methods, and compare the manager, the live record and the stored one. In those methods a call
 * with an argument changes a value and reports whether it was accepted, while a call without one
 * reads it. Time reaches the refill either as frames or as one jump through
 * GameUpdate::ElapsedAll, which stands for time spent away.
 */
#include "progression/UserManager.h"

#include "ProgressionTestSupport.h"
#include "core/GameLauncher.h"
#include "core/GameNetwork.h"
#include "core/GameUpdate.h"
#include "engine/core/Debug.h"

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using testing_support::ProgressionTest;

// The shipped start values (level 1, 500 coins, 100 gems, 20 energy) with a refill of 1 energy every 300 s.
constexpr std::string_view refillEvery300 = "1|500|100|20|20|5|1|300|40|20|10";

class UserManagerTest : public ProgressionTest {};

TEST_F(UserManagerTest, FreshSaveTakesTheStartValuesAndCountsAsFirstOpenUntilTheNextStart) {
    Start();
    EXPECT_EQ(Wallet().CoinData(), 500);
    EXPECT_EQ(Wallet().GemData(), 100);
    EXPECT_EQ(Wallet().EnergyData(), 20);
    EXPECT_EQ(Wallet().Level(), 1);
    EXPECT_TRUE(User().IsFirstOpen());
    EXPECT_EQ(Wallet().coinModifier, 500);
    EXPECT_EQ(Wallet().gemModifier, 100);
    EXPECT_EQ(Wallet().expToLevelUp, 100);  // level 2 needs 100

    // The next start keeps the values and counts as a returning player.
    User().coin = 123;
    // A second Init on the same save stands for the next launch. The changed coins would be back
    // at 500 if the start values were applied again.
    UserManager::Instance().Init();
    EXPECT_EQ(Wallet().CoinData(), 123);
    EXPECT_FALSE(User().IsFirstOpen());
    EXPECT_EQ(User().userStatus, 1);
}

// Changes that would leave a balance below zero are refused: nothing changes and nothing is saved. Sums saturate.
TEST_F(UserManagerTest, SettersRefuseNegativeBalancesAndSaturate) {
    Start();
    using Get = std::function<int()>;
    using Set = std::function<bool(int)>;
    // The member pointer reaches the raw field, so a case can set a starting balance past the
    // setter and look at the same field in the stored record.
    struct Case {
        const char* what;
        int Data::User::*field;
        Set set;
        Get get;
    };
    UserManager& w = Wallet();
    const std::vector<Case> cases = {
        {"coins", &Data::User::coin, [&](int d) { return w.CoinData(d); }, [&] { return w.CoinData(); }},
        {"gems", &Data::User::gem, [&](int d) { return w.GemData(d); }, [&] { return w.GemData(); }},
        {"energy", &Data::User::energy, [&](int d) { return w.EnergyData(d); }, [&] { return w.EnergyData(); }},
        {"silver keys", &Data::User::silverKey, [&](int d) { return w.SilverKeyData(d); },
         [&] { return w.SilverKeyData(); }},
        {"golden keys", &Data::User::goldenKey, [&](int d) { return w.GoldenKeyData(d); },
         [&] { return w.GoldenKeyData(); }},
    };
    const engine::Debug::ScopedSilence quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User().*c.field = 10;
        // The 10 above was written to the record directly; this zero change is what brings it to
        // the store.
        ASSERT_TRUE(c.set(0));
        EXPECT_EQ(Stored<Data::User>().*c.field, 10) << "a zero change still saves";
        // The two sides of the limit: 10 - 11 would leave -1 and is refused, while 10 - 10 leaves
        // exactly 0 and is allowed.
        EXPECT_FALSE(c.set(-11));
        EXPECT_EQ(c.get(), 10);
        EXPECT_TRUE(c.set(-10));
        EXPECT_EQ(c.get(), 0);
        EXPECT_EQ(Stored<Data::User>().*c.field, 0);
        // Adding 10 to INT_MAX - 5 would overflow an int; the balance stops at INT_MAX and the
        // change still counts as accepted.
        User().*c.field = INT_MAX - 5;
        EXPECT_TRUE(c.set(10));
        EXPECT_EQ(c.get(), INT_MAX);
    }
}

TEST_F(UserManagerTest, InAndOutCountersAccumulateSignedSums) {
    Start();
    ASSERT_TRUE(Wallet().CoinData(-200));
    ASSERT_TRUE(Wallet().CoinData(-50));
    ASSERT_TRUE(Wallet().CoinData(70));
    ASSERT_TRUE(Wallet().CoinData(0));
    ASSERT_TRUE(Wallet().GemData(-30));
    ASSERT_TRUE(Wallet().GemData(12));
    const Data::User stored = Stored<Data::User>();
    // 500 - 200 - 50 + 70 = 320. Spending adds up as a negative sum, -250, apart from the 70
    // received, and the zero change moves neither.
    EXPECT_EQ(stored.coin, 320);
    EXPECT_EQ(stored.coinOut, -250);
    EXPECT_EQ(stored.coinIn, 70);
    EXPECT_EQ(stored.gemOut, -30);
    EXPECT_EQ(stored.gemIn, 12);
    // The bar's counters move only through the modifiers.
    EXPECT_EQ(Wallet().coinModifier, 500);
    Wallet().CoinModifier(-180);
    EXPECT_EQ(Wallet().coinModifier, 320);
}

TEST_F(UserManagerTest, ExperienceCrossingSeveralLevelsRaisesThemAllWithOneEvent) {
    Start();
    std::vector<int> events;
    Wallet().onLevelUp.Add([&](int level) { events.push_back(level); });
    // Levels 2, 3 and 4 need 100, 110 and 120.
    ASSERT_TRUE(Wallet().ExpData(100 + 110 + 120 + 7));
    // The 337 points pay 100, 110 and 120 for levels 2, 3 and 4 and leave 7. The one event carries
    // the level reached, not the levels passed on the way.
    EXPECT_EQ(Wallet().Level(), 4);
    EXPECT_EQ(Wallet().ExpData(), 7);
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_EQ(Stored<Data::User>().level, 4);

    ASSERT_TRUE(Wallet().ExpData(10));  // no level this time
    EXPECT_EQ(events, std::vector<int>{4});
    EXPECT_EQ(Wallet().ExpData(), 17);
}

TEST_F(UserManagerTest, TheTopLevelKeepsNoExperienceAndIgnoresLaterGrants) {
    // Four levels, and a table whose level 4 has no row after level 3: level 3 is the top.
    WriteTable("LevelConfig", "1|0\n2|100\n3|100\n5|100");
    Start();
    // 200 points reach level 3; the other 50 have no level to go to and are dropped, so the
    // experience reads 0.
    ASSERT_TRUE(Wallet().ExpData(100 + 100 + 50));
    EXPECT_EQ(Wallet().Level(), 3);
    EXPECT_EQ(Wallet().ExpData(), 0);
    EXPECT_TRUE(Wallet().IsMaxLevel());

    // The unsaved 7 works as a marker: if the refused grant wrote the record, the store would hold
    // it too.
    User().coin = 7;  // not saved: a refused grant must not save either
    EXPECT_FALSE(Wallet().ExpData(500));
    EXPECT_EQ(Wallet().ExpData(), 0);
    EXPECT_NE(Stored<Data::User>().coin, 7);
}

// The refill as the interval listener and the offline catch-up drive it: 1 energy per 300 s up to 20.
TEST_F(UserManagerTest, RefillTimeline) {
    struct Case {
        const char* what;
        int energy;
        int remain;
        float elapsed;
        int energyAfter;
        int remainAfter;
    };
    // The first refill comes when the remaining countdown runs out, later ones every 300 s. With
    // 100 s left, 650 s away covers the refills at 100 and 400 s, and the one due at 700 s is
    // still 50 s off. At the top the countdown rests at 0. A day would hold 288 refills, but the
    // energy stops at 20.
    const Case cases[] = {
        {"700 s away: refills at 100, 400 and 700 s and stops at the top", 17, 100, 700, 20, 0},
        {"650 s away: two refills, 50 s left", 17, 100, 650, 19, 50},
        {"a partial second counts nothing", 17, 100, 0.9f, 17, 100},
        {"exactly the rest of the countdown", 19, 100, 100, 20, 0},
        {"a day away from empty", 0, 300, 86400, 20, 0},
        {"full: nothing runs", 20, 0, 500, 20, 0},
        {"above the top stays above", 25, 0, 500, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshSave();
        WriteTable("GeneralConfig", refillEvery300);
        User().energy = c.energy;
        User().energyRemain = c.remain;
        Start(true);
        // Read after Start, so that only the effect of the time jump is compared; it adds one even
        // where no energy is refilled.
        const int engagement = User().engagement;
        GameUpdate::ElapsedAll(c.elapsed);
        EXPECT_EQ(Wallet().EnergyData(), c.energyAfter);
        EXPECT_EQ(User().energyRemain, c.remainAfter);
        EXPECT_EQ(User().engagement, engagement + 1);
    }
}

TEST_F(UserManagerTest, RefillRunsOnFrameTimeAndDuringThePause) {
    WriteTable("GeneralConfig", refillEvery300);
    User().energy = 19;
    User().energyRemain = 3;
    Start(true);
    // At about 60 frames a second this is 1.08 s, which takes one whole second off the countdown
    // of 3.
    Frames(65);  // a little over one second
    EXPECT_EQ(User().energyRemain, 2);
    GameUpdate::Pause();
    // Another 2.08 s use up the last two seconds although the game is paused, and the refill
    // brings the energy from 19 to the top.
    Frames(125);  // two more, in real time
    EXPECT_EQ(User().energyRemain, 0);
    EXPECT_EQ(Wallet().EnergyData(), 20);
    GameUpdate::Resume();
}

TEST_F(UserManagerTest, ATableWithoutAPositiveCountdownOrRefillNeverRefills) {
    // In turn: a countdown of 0 s, a refill of 0 energy, and both negative. The last row would
    // give a positive rate if one were simply divided by the other, so each value has to be
    // checked by itself.
    for (const char* general :
         {"1|500|100|20|20|5|1|0|40|20|10", "1|500|100|20|20|5|0|300|40|20|10", "1|500|100|20|20|5|-2|-300|40|20|10"}) {
        SCOPED_TRACE(general);
        FreshSave();
        WriteTable("GeneralConfig", general);
        User().energy = 5;
        Start(true);
        // So long a time would show even a very slow refill.
        GameUpdate::ElapsedAll(1e9f);
        EXPECT_EQ(Wallet().EnergyData(), 5);
    }
}

TEST_F(UserManagerTest, SpendingFromTheTopStartsAFullCountdownAndMoreSpendingKeepsIt) {
    WriteTable("GeneralConfig", refillEvery300);
    Start();
    EXPECT_EQ(User().energyRemain, 0);
    ASSERT_TRUE(Wallet().EnergyData(-5));
    // Going from 20 to 15 starts the countdown at its full 300 s. After 120 s it stands at 180,
    // and the second spending must leave it there, or frequent spending would keep putting the
    // refill off.
    EXPECT_EQ(User().energyRemain, 300);
    GameUpdate::ElapsedAll(120);
    ASSERT_TRUE(Wallet().EnergyData(-5));
    EXPECT_EQ(User().energyRemain, 180);
    ASSERT_TRUE(Wallet().EnergyData(30));  // bought beyond the top: the countdown stops
    EXPECT_EQ(Wallet().EnergyData(), 40);
    EXPECT_EQ(User().energyRemain, 0);
}

TEST_F(UserManagerTest, PauseAndQuitStoreTheGameClockAsLastOpen) {
    Start();
    // The resume is sent first, while the field is still empty, so that anything it stored would
    // be seen.
    GameLauncher::onApplicationPause.InvokeEach("test", false);
    EXPECT_TRUE(User().lastOpen.empty()) << "a resume stores nothing";
    GameLauncher::onApplicationPause.InvokeEach("test", true);
    const auto paused = DateTime::Parse(User().lastOpen);
    ASSERT_TRUE(paused.has_value()) << User().lastOpen;
    // The clock runs on between storing and checking, so the times need only agree within two
    // seconds.
    EXPECT_LT(std::abs(GameNetwork::Current().SecondsSince(*paused)), 2.0);
    // Cleared so that the time found below can only come from the quit and not from the pause
    // before it.
    User().lastOpen.clear();
    GameLauncher::onApplicationQuit.InvokeEach("test");
    EXPECT_TRUE(DateTime::Parse(User().lastOpen).has_value());
}

}  // namespace
