#include "core/Randomize.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A roll that always gives `value`, and counts its calls.
struct FixedRoll {
    int value = 0;
    int* calls = nullptr;
    int operator()(int min, int max) const {
        if (calls) ++*calls;
        EXPECT_EQ(min, 0);
        EXPECT_GT(max, value);
        return value;
    }
};

// Winner of every roll in [0, sum) over a fresh picker built from `pairs`.
std::map<std::string, int> Wins(const std::vector<std::pair<std::string, int>>& pairs, int sum) {
    std::map<std::string, int> wins;
    for (int roll = 0; roll < sum; ++roll) {
        Randomize<std::string> picker;
        for (const auto& [value, weight] : pairs) picker.Add(value, weight);
        ++wins[picker.Mix(FixedRoll{roll}).Result()];
    }
    return wins;
}

TEST(Randomize, WalkFavoursTheFirstSortedPair) {
    // B added first, but the sort puts A (5) before B (10): rolls 0 to 5 pick A, 6 to 14 pick B.
    EXPECT_EQ(Wins({{"B", 10}, {"A", 5}}, 15), (std::map<std::string, int>{{"A", 6}, {"B", 9}}));
    // A zero weight sorted first wins roll 0.
    EXPECT_EQ(Wins({{"B", 10}, {"A", 0}}, 10), (std::map<std::string, int>{{"A", 1}, {"B", 9}}));
    // Middle pairs win exactly their weight, the last its weight minus one.
    EXPECT_EQ(Wins({{"C", 30}, {"A", 10}, {"B", 20}}, 60),
              (std::map<std::string, int>{{"A", 11}, {"B", 20}, {"C", 29}}));
}

TEST(Randomize, SortPersistsInTheCallersList) {
    std::vector<Randomize<int>::Pair> list{{1, 30}, {2, 10}, {3, 20}};
    Randomize<int> picker(list);
    picker.Mix(FixedRoll{0});
    EXPECT_EQ(list, (std::vector<Randomize<int>::Pair>{{2, 10}, {3, 20}, {1, 30}}));
    EXPECT_EQ(picker.Result(), 2);
}

TEST(Randomize, DegenerateContainers) {
    int calls = 0;
    Randomize<int> picker;
    picker.Mix(FixedRoll{0, &calls});
    EXPECT_EQ(picker.Result(), 0);  // nothing drawn yet: the default

    picker.Add(7, 0).Mix(FixedRoll{0, &calls});
    EXPECT_EQ(picker.Result(), 7);  // a single pair wins whatever its weight, with no roll
    EXPECT_EQ(calls, 0);

    picker.Clear();
    picker.Mix(FixedRoll{0, &calls});
    EXPECT_EQ(picker.Result(), 7);  // an empty container keeps the previous result

    // All weights 0: no roll, the first after sorting wins.
    picker.Add(4, 0).Add(5, 0).Mix(FixedRoll{0, &calls});
    EXPECT_EQ(picker.Result(), 4);
    EXPECT_EQ(calls, 0);
}

TEST(Randomize, GameGeneratorStaysInRange) {
    engine::Random::InitState(7);
    Randomize<int> picker;
    picker.Add(1, 1).Add(2, 1).Add(3, 98);
    std::map<int, int> wins;
    for (int i = 0; i < 1000; ++i) ++wins[picker.Mix().Result()];
    EXPECT_EQ(wins.size(), 3u);
    EXPECT_GT(wins[3], 900);
}

}  // namespace
