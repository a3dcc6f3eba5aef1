/*
 * Checks the reward calendar, where login is the highest day reached, claim the number of days
 * already collected and lastLogin the midnight of the last counted day. A refresh raises login by
 * at most one and starts over only after the last day is claimed. Claims must follow in order up
 * to login, and each is stored together with its goods. The tests set these values or move the
 * clock, then call the screen's own refresh and claim methods.
 */
#include "DailySceneSupport.h"
#include "core/Config.h"
#include "core/GameConfig.h"
#include "home/DailyRewardUICtrl.h"

#include <optional>
#include <string>

namespace {

using testing_support::DailySceneTest;

class DailyRewardUIScreenTest : public DailySceneTest {
protected:
    [[nodiscard]] static int Days() {
        return static_cast<int>(GameConfig::Get<Config::DailyReward>()->listData.size());
    }
    [[nodiscard]] static const Config::DailyRewardBase& Row(int day) {
        return *GameConfig::Get<Config::DailyReward>()->GetData(day);
    }
    // Days count from 1 and cards from 0. A day of 0 would wrap round to a huge index, so callers
    // must pass at least 1.
    [[nodiscard]] static const DailyRewardUICtrl& Card(int day) {
        return *Calendar().listDailyRewardUICtrl[static_cast<std::size_t>(day - 1)];
    }
};

// The calendar's day rule at 00:00:01: a mark of yesterday's midnight is 86,401 s old, a new day.
TEST_F(DailyRewardUIScreenTest, ANewDayReachesTheNextDayOrStartsAFullCalendarOver) {
    const DateTime now = DateTime::FromCalendar(2026, 3, 10, 0, 0, 1);
    StartDaily(now);
    const std::string today = "03/10/2026 00:00:00";
    const std::string yesterday = "03/09/2026 00:00:00";
    const int last = Days();
    // Several cases move from day 2 to day 3; in a shorter calendar they would hit the end and
    // follow the rule for the last day instead.
    ASSERT_GE(last, 3);
    struct Case {
        const char* what;
        std::string mark;
        int login, claim;
        int expectLogin, expectClaim;
        bool newDay;
    };
    // The pairs are login and claim, before and after. Nine missed days still move 2 to 3, and an
    // unclaimed last day holds the calendar at its end until it is collected.
    const Case cases[] = {
        {"first start", "", 0, 0, 1, 0, false},
        {"same day", today, 2, 1, 2, 1, false},
        {"next day", yesterday, 2, 1, 3, 1, true},
        {"days missed count as one", "03/01/2026 00:00:00", 2, 2, 3, 2, true},
        {"last day, all claimed: start over", yesterday, last, last, 1, 0, true},
        {"last day unclaimed: stays", yesterday, last, last - 1, last, last - 1, true},
        {"an unreadable mark is a past day", "yesterday-ish", 2, 2, 3, 2, true},
        {"a mark ahead of the clock waits", "03/11/2026 00:00:00", 2, 2, 2, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CalendarData().lastLogin = c.mark;
        CalendarData().login = c.login;
        CalendarData().claim = c.claim;
        // A non-zero start shows whether the refresh cleared the count; the first start must leave
        // it at 5.
        ShopData().freeCoinAdWatched = 5;
        {
            const engine::Debug::ScopedSilence quiet;  // the unreadable mark is reported
            Calendar().RefreshDailyReward();
        }
        EXPECT_EQ(CalendarData().login, c.expectLogin);
        EXPECT_EQ(CalendarData().claim, c.expectClaim);
        EXPECT_EQ(ShopData().freeCoinAdWatched, c.newDay ? 0 : 5) << "the free coin videos come back each day";
        // The first start writes a mark although it is not counted as a new day, so the two
        // conditions differ in that one case.
        const bool changed = c.newDay || c.mark.empty();
        EXPECT_EQ(CalendarData().lastLogin, changed ? today : c.mark);
        if (changed) {
            EXPECT_EQ(Stored<Data::DailyReward>()["login"], c.expectLogin) << "the day is written at once";
        }
    }
}

// Opening the app on days 1, 2 and 5 reaches day 3; reached days are claimed one after another, each once, and the
// claim is written with its goods: a kill right after a claim can neither take it back nor offer it again.
TEST_F(DailyRewardUIScreenTest, ReachedDaysAreClaimedInOrderEachOnceWrittenWithTheirGoods) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    EXPECT_EQ(CalendarData().login, 1);
    Advance(24 * 3600);
    Calendar().Open();
    EXPECT_EQ(CalendarData().login, 2);
    Calendar().Close();
    // Three days pass at once, yet login rises only from 2 to 3.
    Advance(3 * 24 * 3600);
    Calendar().Open();
    EXPECT_EQ(CalendarData().login, 3);

    EXPECT_TRUE(Card(1).panelClaim->activeSelf());
    // Day 2 is reached but stays locked until day 1 has been claimed.
    EXPECT_FALSE(Card(2).panelClaim->activeSelf());
    EXPECT_TRUE(Card(2).iconLocked->activeSelf());
    Calendar().ClaimRewardCallback(2);  // not the first unclaimed day: nothing
    EXPECT_EQ(CalendarData().claim, 0);

    const Config::DailyRewardBase& day1 = Row(1);
    const int gems = User().gem;
    const int material = MaterialCount(day1.idMaterial);
    Calendar().ClaimRewardCallback(1);
    EXPECT_EQ(CalendarData().claim, 1);
    EXPECT_EQ(User().gem, gems + day1.gem);
    // Not every day carries a material; an id of zero or less means there is none to count.
    if (day1.idMaterial > 0) {
        EXPECT_EQ(MaterialCount(day1.idMaterial), material + day1.materialCount);
    }
    // Both records are read from the store, since a claim count without its gems, or the reverse,
    // would lose or double the reward after a kill.
    EXPECT_EQ(Stored<Data::DailyReward>()["claim"], 1);
    EXPECT_EQ(Stored<Data::User>()["gem"], gems + day1.gem);
    EXPECT_TRUE(Rewards().IsOpen());
    Rewards().Close();
    EXPECT_TRUE(Card(1).iconChecked->activeSelf());
    EXPECT_TRUE(Card(2).panelClaim->activeSelf());

    Calendar().ClaimRewardCallback(1);  // a second tap on the claimed day
    EXPECT_EQ(User().gem, gems + day1.gem);
    Calendar().ClaimRewardCallback(2);
    Rewards().Close();
    Calendar().ClaimRewardCallback(3);
    Rewards().Close();
    EXPECT_EQ(CalendarData().claim, 3);
    // Claim has caught up with login at 3, so day 4 is next in order and only the login limit can
    // refuse it.
    Calendar().ClaimRewardCallback(4);  // not reached
    EXPECT_EQ(CalendarData().claim, 3);
    EXPECT_FALSE(Card(4).panelClaim->activeSelf());
    EXPECT_TRUE(Card(4).iconLocked->activeSelf());
}

TEST_F(DailyRewardUIScreenTest, ADayWhoseItemCannotBeDrawnPaysNothingAndStays) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    // day 1 asks for an item of a quality no item has (the shipped table cannot: the data check refuses it)
    auto& row = const_cast<Config::DailyRewardBase&>(Row(1));
    // The reference points into the loaded table, so the claim below draws from this changed row.
    row.itemQuality = 42;
    // The day must have gems to give, or an unchanged balance would prove nothing.
    ASSERT_GT(row.gem, 0);
    const int gems = User().gem;
    const std::size_t items = Equip().listItem.size();
    {
        const engine::Debug::ScopedSilence quiet;
        Calendar().ClaimRewardCallback(1);
    }
    EXPECT_EQ(User().gem, gems) << "not even the gems of the day";
    EXPECT_EQ(Equip().listItem.size(), items);
    EXPECT_EQ(CalendarData().claim, 0);
    EXPECT_FALSE(Rewards().IsOpen());
    // One good that cannot be drawn empties the whole result, so there is no partial reward to pay
    // out.
    EXPECT_FALSE(DailyRewardUIScreen::DrawRewards(row).has_value());
}

TEST_F(DailyRewardUIScreenTest, ADayWithAnItemGivesOneItemOfItsQuality) {
    StartDaily(DateTime::FromCalendar(2026, 3, 10, 9, 0));
    // Looks for the first day with an item, where a quality of -1 means none, instead of relying
    // on a fixed day of the table.
    int day = 0;
    for (const Config::DailyRewardBase& row : GameConfig::Get<Config::DailyReward>()->listData) {
        if (row.itemQuality != -1) {
            day = row.id;
            break;
        }
    }
    ASSERT_GT(day, 0) << "the shipped calendar has an item day";
    CalendarData().login = day;
    // Makes the found day the first unclaimed one: for day 4, login would be 4 and claim 3.
    CalendarData().claim = day - 1;
    const std::size_t items = Equip().listItem.size();
    Calendar().ClaimRewardCallback(day);
    // Confirms that an item was added before the last entry is taken as the new one.
    ASSERT_EQ(Equip().listItem.size(), items + 1);
    const Data::ItemBase& item = Equip().listItem.back();
    EXPECT_EQ(GameConfig::Get<Config::Item>()->GetData(item.id)->quality, Row(day).itemQuality);
    EXPECT_EQ(item.level, 1);
    EXPECT_EQ(item.slot, -1);
    const auto& shown = Rewards().listRewardUICtrl;
    // The popup must show one entry for each good the row lists, not just the item.
    EXPECT_EQ(shown.size(), DailyRewardUICtrl::RewardsOf(Row(day)).size());
}

}  // namespace
