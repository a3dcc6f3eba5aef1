/*
 * Feeds short hand-written rows to the config tables and compares lookups, curves and random draws
 * with values worked out by hand. Most tests write their text through the fixture's table helper,
 * which parses it back as the requested type, while hero rows are parsed directly from a string.
 * Rows are separated by line breaks, columns by bars and list entries by commas. Unknown ids and
 * empty lists are tested beside the normal cases, since the tables answer them with zero or an
 * empty result.
 */
#include "ConfigTestSupport.h"
#include "core/Config.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testing_support::TempDataDir;

class ConfigTablesTest : public ::testing::Test {
protected:
    // A fixed seed before each test makes the random draws repeat from run to run.
    void SetUp() override { engine::Random::InitState(12345); }

    // A table of type T parsed from `text`.
    template <class T>
    std::unique_ptr<T> Table(const std::string& text) {
        // The temporary T only supplies the path; the text has to be in place there before Create
        // loads the table.
        data.Write(T().dataPath(), text);
        return LocalModel::Create<T>();
    }

    // Columns four to seven are base damage, base health, damage per level and health per level.
    // The last three are parallel lists: unlock level, stat id and value of each bonus.
    static Config::HeroBase Hero(const std::string& text) {
        Config::HeroBase hero;
        hero.ReadData(text);
        return hero;
    }

    TempDataDir data;
};

TEST_F(ConfigTablesTest, RandomItemIdPicksAmongTypeAndQuality) {
    const auto items = Table<Config::Item>(
        "1|1001|a|0|1|20|1|10|1|1|||\n"
        "2|1002|b|0|1|20|1|10|1|1|||\n"
        "3|1003|c|0|2|20|1|10|1|1|||\n"
        "4|2001|d|1|1|20|15|10|1|2|||\n"
        "5|1004|e|0|1|20|1|10|1|1|||");
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(items->GetRandomItemID(0, 1));
    // Only type 0 with quality 1 qualifies: 1003 has quality 2 and 2001 is of type 1. When nothing
    // matches, the id is 0.
    EXPECT_EQ(seen, (std::set<int>{1001, 1002, 1004}));
    EXPECT_EQ(items->GetRandomItemID(0, 5), 0);
    EXPECT_EQ(items->GetRandomItemID(7, 1), 0);
    // The list goes by type alone, so 1003 is included here, in file order.
    EXPECT_EQ(items->GetListItemID(0), (std::vector<int>{1001, 1002, 1003, 1004}));
    EXPECT_TRUE(items->GetListItemID(4).empty());
}

TEST_F(ConfigTablesTest, ItemRowColumnsAndBaseStat) {
    const auto items = Table<Config::Item>("7|1002|item_name|0|1|30|1|20|3|4|2,15|5,50|1,11");
    const Config::ItemBase* item = items->GetData(1002);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->idUnique, 7);
    EXPECT_EQ(item->idMaterial, 4);
    EXPECT_EQ(item->listStatValue, (std::vector<int>{5, 50}));
    EXPECT_EQ(item->listAbilityID, (std::vector<int>{1, 11}));
    EXPECT_EQ(item->GetTotalBaseStat(1), 20);
    // Base 20 plus 3 for each level above the first: 20 + 4 * 3 = 32.
    EXPECT_EQ(item->GetTotalBaseStat(5), 32);
}

TEST_F(ConfigTablesTest, HeroTotals) {
    // Flat health 50 and health percent 10 unlocked at level 1, base health 100: (0.1 + 1) * 150.
    EXPECT_EQ(Hero("1|h|80|10|100|2|10|6|1,1|15,16|50,10").GetTotalHp(1), 165);
    // Bonuses unlock at their level; the walk stops at the first bonus above the level.
    const auto hero = Hero("1|h|80|50|300|2|10|6|5,10,3|1,15,16|10,50,10");
    EXPECT_EQ(hero.GetTotalHp(1), 300);
    EXPECT_EQ(hero.GetTotalDamage(1), 50);
    EXPECT_EQ(hero.GetTotalDamage(5), 50 + 10 + 4 * 2);
    // At level 9 the walk takes the level 5 bonus and stops at the one for level 10, so the 10 %
    // behind it is not reached although its own level is only 3.
    EXPECT_EQ(hero.GetTotalHp(9), 300 + 8 * 10);
    EXPECT_EQ(hero.GetTotalHp(10), 484);  // (0.1 + 1) * (50 + 390): the 10 % at level 3 is walked too
    // Single precision in order: 5 % on 100 is 104.99999 and truncates to 104.
    EXPECT_EQ(Hero("1|h|80|10|100|0|0|6|1|16|5").GetTotalHp(1), 104);
    // The same truncation leaves 13 % at 113, so the loss of one depends on how the percentage
    // rounds in single precision.
    EXPECT_EQ(Hero("1|h|80|10|100|0|0|6|1|16|13").GetTotalHp(1), 113);
    // Paired lists of unequal length count to the shortest.
    EXPECT_EQ(Hero("1|h|80|10|100|0|0|6|1,1,1|15|50,60").GetTotalHp(1), 150);
    // One unlock level allows one pair: 10 + 5, and the 6 is ignored.
    EXPECT_EQ(Hero("1|h|80|10|100|0|0|6|1|1,1|5,6").GetTotalDamage(1), 15);
    // With empty lists and no growth the base value stands at any level.
    EXPECT_EQ(Hero("1|h|80|10|100|0|0|6|||").GetTotalHp(3), 100);
}

TEST_F(ConfigTablesTest, CoinCurve) {
    const auto coins = Table<Config::CoinDrop>("1|100|200|2\n2|50|50|1\n3|30|20|1.5");
    // Each room weighs the factor times the one before: with factor 2 and three rooms the weights
    // are 1, 2 and 4, so 70 coins split into 10, 20 and 40. Rooms count from 0.
    EXPECT_EQ(coins->GetCoinDropByRoom(1, 70, 0, 3), 10);
    EXPECT_EQ(coins->GetCoinDropByRoom(1, 70, 1, 3), 20);
    EXPECT_EQ(coins->GetCoinDropByRoom(1, 70, 2, 3), 40);
    // A factor of exactly 1 splits evenly; no rooms and unknown chapters give nothing.
    EXPECT_EQ(coins->GetCoinDropByRoom(2, 70, 3, 7), 10);
    EXPECT_EQ(coins->GetCoinDropByRoom(1, 70, 0, 0), 0);
    EXPECT_EQ(coins->GetCoinDropByRoom(9, 70, 0, 3), 0);

    for (int i = 0; i < 50; ++i) {
        const int total = coins->GetRandomTotalCoinDrop(1);
        EXPECT_GE(total, 100);
        EXPECT_LT(total, 200);
    }
    EXPECT_EQ(coins->GetRandomTotalCoinDrop(2), 50);  // the empty range [50, 50) gives its minimum
    // A maximum below the minimum, 20 against 30, also gives the minimum.
    EXPECT_EQ(coins->GetRandomTotalCoinDrop(3), 30);
    EXPECT_EQ(coins->GetRandomTotalCoinDrop(9), 0);
}

TEST_F(ConfigTablesTest, ExperienceCurve) {
    const auto exp = Table<Config::ExpDrop>("1|2|2|8|12\n2|4|1|5|5\n3|0|1.2|5|6");
    // A total of 10000 is shared over the chapter's level-ups by growing weights. Two level-ups
    // with factor 2 weigh 1 and 2, giving 3333 and 6667; four with factor 1 get 2500 each; a
    // chapter with none gives 0.
    EXPECT_EQ(exp->GetExpToLevelUp(1, 0), 3333);
    EXPECT_EQ(exp->GetExpToLevelUp(1, 1), 6667);
    EXPECT_EQ(exp->GetExpToLevelUp(2, 3), 2500);
    EXPECT_EQ(exp->GetExpToLevelUp(3, 0), 0);
    EXPECT_EQ(exp->GetExpToLevelUp(9, 0), 0);

    // The same 10000 divided by the number of rooms; zero rooms give 0 instead of a division by
    // zero.
    EXPECT_EQ(exp->GetExpGainPerRoom(3), 3333);
    EXPECT_EQ(exp->GetExpGainPerRoom(32), 312);  // 312.5 rounds to the even neighbour
    EXPECT_EQ(exp->GetExpGainPerRoom(0), 0);

    for (int i = 0; i < 50; ++i) {
        const int rooms = exp->GetRandomRoomToMaxLevel(1);
        EXPECT_GE(rooms, 8);
        // The upper bound is exclusive, and equal bounds such as 5 and 5 give that value.
        EXPECT_LT(rooms, 12);
    }
    EXPECT_EQ(exp->GetRandomRoomToMaxLevel(2), 5);
    EXPECT_EQ(exp->GetRandomRoomToMaxLevel(9), 0);
}

// A null row becomes -1, so it shows up as a mismatch in the comparison instead of crashing the
// test.
std::vector<int> Ids(const std::vector<const Config::ExtraSkillBase*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row ? row->id : -1);
    return ids;
}

TEST_F(ConfigTablesTest, ExtraSkillWithoutDrawWhenFewCandidates) {
    // Seven rows of chapter <= 3, in file order, none drawn.
    const auto skills =
        Table<Config::ExtraSkill>("5|1|10\n6|4|10\n7|3|10\n8|1|0\n9|2|10\n10|5|10\n11|1|10\n12|3|10\n13|2|10");
    // Row 8 is returned despite its ratio of 0, because ratios matter only once there are more
    // candidates than places. Seven candidates for seven places still need no draw.
    EXPECT_EQ(Ids(skills->GetExtraSkill(3, 9)), (std::vector<int>{5, 7, 8, 9, 11, 12, 13}));
    EXPECT_EQ(Ids(skills->GetExtraSkill(3, 7)), (std::vector<int>{5, 7, 8, 9, 11, 12, 13}));
    EXPECT_TRUE(skills->GetExtraSkill(0, 9).empty());
}

TEST_F(ConfigTablesTest, ExtraSkillDrawsDistinctRowsOfPositiveRatio) {
    std::string text;
    // Twelve candidates for nine places force a draw, and eleven of them have a positive ratio, so
    // all nine places can be filled.
    for (int id = 1; id <= 12; ++id) text += (id > 1 ? "\n" : "") + std::to_string(id) + "|1|" + (id == 4 ? "0" : "10");
    text += "\n20|2|50";  // not offered in chapter 1
    const auto skills = Table<Config::ExtraSkill>(text);
    for (int round = 0; round < 100; ++round) {
        const auto ids = Ids(skills->GetExtraSkill(1, 9));
        ASSERT_EQ(ids.size(), 9u);
        // The set is as large as the list only if no row was drawn twice.
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 9u);
        for (int id : ids) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 12);
            EXPECT_NE(id, 4);  // a zero ratio is never drawn
        }
    }
}

TEST_F(ConfigTablesTest, ExtraSkillReturnsWhatItCanWhenTooFewAreDrawable) {
    // Ten candidates, only three with a positive ratio: the draw ends with those three.
    const auto skills =
        Table<Config::ExtraSkill>("1|1|0\n2|1|5\n3|1|0\n4|1|0\n5|1|7\n6|1|0\n7|1|0\n8|1|1\n9|1|0\n10|1|0");
    auto ids = Ids(skills->GetExtraSkill(1, 9));
    // The draw order is random, so the ids are sorted before comparing.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{2, 5, 8}));
}

TEST_F(ConfigTablesTest, AngelAndDevilOffers) {
    const auto angel = Table<Config::NpcAngel>("10|5,6,9|40,40,20");
    std::set<int> picks;
    // The rarest id has 20 of 100 parts, so 200 draws are ample to see all three.
    for (int i = 0; i < 200; ++i) {
        const auto offer = angel->GetListAbilityID();
        ASSERT_EQ(offer.size(), 2u);
        // The second place is fixed by the first column; only the first place is drawn, and it
        // becomes 0 when there is nothing to draw from.
        EXPECT_EQ(offer[1], 10);
        picks.insert(offer[0]);
    }
    EXPECT_EQ(picks, (std::set<int>{5, 6, 9}));
    EXPECT_EQ(Table<Config::NpcAngel>("10||")->GetListAbilityID(), (std::vector<int>{0, 10}));

    // The id without a weight is left out of the draw.
    const auto devil = Table<Config::NpcDevil>("30|7,8|100");
    EXPECT_EQ(devil->data->loseHpRatio, 30);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(devil->GetAbilityID(), 7);
    EXPECT_EQ(Table<Config::NpcDevil>("30||")->GetAbilityID(), 0);
}

TEST_F(ConfigTablesTest, RowColumnsOfTheRemainingTables) {
    const auto talents = Table<Config::Talent>("5|tn|td|2|19|1,2|0,3|50,0|0,400");
    const auto* talent = talents->GetData(5);
    ASSERT_NE(talent, nullptr);
    EXPECT_EQ(talent->idStat, 19);
    EXPECT_EQ(talent->requireLevel, (std::vector<int>{0, 3}));
    EXPECT_EQ(talent->upgradeCoinCost, (std::vector<int>{0, 400}));

    const auto monsters = Table<Config::Monster>("101|m|TRUE|false|100|20|15|2|1.5|0.5");
    const auto* monster = monsters->GetData(101);
    ASSERT_NE(monster, nullptr);
    // Booleans are read in either letter case.
    EXPECT_TRUE(monster->isBoss);
    EXPECT_FALSE(monster->isFly);
    EXPECT_EQ(monster->bulletID, 2);
    EXPECT_FLOAT_EQ(monster->speed, 1.5f);

    const auto abilities = Table<Config::Ability>("13|3|an||Bolt");
    const auto* ability = abilities->GetData(13);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->stack, 3);
    // An empty column between two bars stays an empty string and does not shift the class name
    // after it.
    EXPECT_EQ(ability->des, "");
    EXPECT_EQ(ability->className, "Bolt");

    // This table holds a single row reached through data, with no id to look up.
    const auto pack = Table<Config::ChestGoldenPack>("n|d|2700|9|0,80,20|2|1|s");
    EXPECT_EQ(pack->data->staticItemQuality, 2);
    EXPECT_EQ(pack->data->sub, "s");

    const auto chapters = Table<Config::Chapter>("1|cn|cd|25|2|1|1|15");
    const auto* chapter = chapters->GetData(1);
    EXPECT_EQ(chapter->staticXp, 25);
    EXPECT_EQ(chapter->length, 15);

    const auto types = Table<Config::EquipType>("2|3,4|3");
    const auto* type = types->GetData(2);
    EXPECT_EQ(type->listSlot, (std::vector<int>{3, 4}));

    EXPECT_EQ(Config::ShopCoin::listPrice, (std::array<int, 3>{30, 80, 200}));
    EXPECT_EQ(Config::ShopCoin::listFactor, (std::array<int, 3>{8, 24, 72}));
    // Exact comparison works here because 0.625 is 5/8, which a float holds without rounding.
    EXPECT_EQ(Config::ShopCoin::freeCoinFactor, 0.625f);
    EXPECT_EQ(Config::ShopCoin::maxFreeCoinInDay, 5);
}

}  // namespace
