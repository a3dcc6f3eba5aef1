/*
 * Pins down how the text of a table cell becomes a number, a truth value, a list or an enum value.
 * A cell that does not fit its type raises no error but yields a fallback: 0, false or, for
 * RoomType, Intro. A bad cell therefore looks the same as one that really holds the fallback.
 */
#include "core/LocalData.h"

#include "ConfigTestSupport.h"
#include "core/RoomType.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Blanks around the number are dropped, then the whole rest must be an integer: "12a" gives 0, not
// 12. A value out of range also gives 0 instead of the nearest limit, as 2147483648 shows, one
// above the largest int.
TEST(LocalData, IntegerCells) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"7", 7},          {" 7 ", 7},
        {"-12", -12},      {"+5", 5},
        {"\t42\r", 42},    {"", 0},
        {"a", 0},          {"1.5", 0},
        {"1,000", 0},      {"12a", 0},
        {"+-5", 0},        {"2147483647", 2147483647},
        {"2147483648", 0}, {"-2147483648", std::numeric_limits<int>::min()},
        {"0x10", 0},       {"1 2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalData::getInteger(c.text), c.expected) << '"' << c.text << '"';
}

// "nan" and "inf" are refused although common parsers accept them, and 1e40 gives 0 because it
// exceeds the float range.
TEST(LocalData, FloatCells) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"1.5", 1.5f}, {" -0.25 ", -0.25f}, {"3", 3.0f},   {"+2.5", 2.5f}, {".5", 0.5f},  {"1e2", 100.0f},
        {"", 0.0f},    {"a", 0.0f},         {"1,5", 0.0f}, {"nan", 0.0f},  {"inf", 0.0f}, {"1e40", 0.0f},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalData::getFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(LocalData, NumbersIgnoreTheDeviceLocale) {
    const testing_support::CommaDecimalLocale commaLocale;
    EXPECT_EQ(LocalData::getFloat("1.5"), 1.5f);
    EXPECT_EQ(LocalData::getFloat("1,5"), 0.0f);
    EXPECT_EQ(LocalData::getInteger("1.000"), 0);
}

TEST(LocalData, BooleanCells) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {{"true", true},   {"TRUE", true}, {" True\r", true}, {"false", false},
                          {"FALSE", false}, {"1", false},   {"yes", false},    {"", false}};
    for (const auto& c : cases) EXPECT_EQ(LocalData::getBoolean(c.text), c.expected) << '"' << c.text << '"';
}

// Each piece follows the integer rules, so an empty or bad piece becomes 0 and keeps its position.
// Only a wholly empty cell gives an empty list.
TEST(LocalData, IntegerArrayCells) {
    EXPECT_EQ(LocalData::getIntegerArray("1,,3"), (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(LocalData::getIntegerArray(""), std::vector<int>{});
    EXPECT_EQ(LocalData::getIntegerArray("a"), std::vector<int>{0});
    EXPECT_EQ(LocalData::getIntegerArray(" 7 , 8"), (std::vector<int>{7, 8}));
    EXPECT_EQ(LocalData::getIntegerArray("5,"), (std::vector<int>{5, 0}));
    EXPECT_EQ(LocalData::getIntegerArray("4\r\n"), std::vector<int>{4});
}

// Unlike the integer list, an empty cell gives one empty string here, and blanks around a piece
// stay.
TEST(LocalData, StringArrayKeepsEveryPieceAsItStands) {
    EXPECT_EQ(LocalData::getStringArray("a| b ||c"), (std::vector<std::string>{"a", " b ", "", "c"}));
    EXPECT_EQ(LocalData::getStringArray(""), std::vector<std::string>{""});
    EXPECT_EQ(LocalData::getStringArray("x|"), (std::vector<std::string>{"x", ""}));
}

// Names are matched with their case and without trimming, so " Boss" falls back to Intro. A number
// is accepted only if it belongs to the enum: 2 is Normal, while 9 and -1 fall back.
TEST(LocalData, EnumByExactNameOrNumber) {
    struct Case {
        const char* text;
        RoomType expected;
    };
    const Case cases[] = {
        {"Boss", RoomType::Boss},  {"MiniBoss", RoomType::MiniBoss}, {"Event", RoomType::Event},
        {"boss", RoomType::Intro}, {" Boss", RoomType::Intro},       {"2", RoomType::Normal},
        {"9", RoomType::Intro},    {"-1", RoomType::Intro},          {"", RoomType::Intro},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalData::getEnum<RoomType>(c.text), c.expected) << '"' << c.text << '"';
    }
}

}  // namespace
