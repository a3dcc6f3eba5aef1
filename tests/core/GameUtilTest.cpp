/*
 * Checks how GameUtil turns values into text, splits seconds into days, hours, minutes and
 * seconds, repeats a callback and converts between timestamps and dates. The two formatting tests
 * build a whole table of results before comparing the first one, so a result that a later call
 * could overwrite would show up as a mismatch. The remaining tests compare one call at a time, and
 * none depends on another having run.
 */
#include "core/GameUtil.h"

#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A placeholder is an index, then an optional width and an optional spec. Ties round away from
// zero: 2.25, 0.125 and 2.5 are exact in binary, so "2.3", "0.13" and "3" come from the rounding
// rule and not from a stored value slightly above the tie.
TEST(GameUtil, CompositeFormatting) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // D pads the digits and leaves the sign out of the count, so -5 with D3 is "-005". X prints a
    // negative int as its 32-bit two's complement. A positive width aligns right and a negative
    // one left.
    const Case cases[] = {
        {GameUtil::CreateString("{0}/{1}", 3, 20), "3/20"},
        {GameUtil::CreateString("{0:D2}:{1:D2}", 5, 7), "05:07"},
        {GameUtil::CreateString("{0}D {1:D2}H", 2, 5), "2D 05H"},
        {GameUtil::CreateString("{0:D3}", -5), "-005"},
        {GameUtil::CreateString("{1}{0}{1}", "a", "b"), "bab"},
        {GameUtil::CreateString("{0}.", 12), "12."},
        {GameUtil::CreateString("-{0}", 30), "-30"},
        {GameUtil::CreateString("{0}", 1.5f), "1.5"},
        {GameUtil::CreateString("{0}", 0.1f), "0.1"},
        {GameUtil::CreateString("{0}", 2.0), "2"},
        {GameUtil::CreateString("{0}", 1e20f), "1E+20"},
        {GameUtil::CreateString("{0:F1}", 2.25f), "2.3"},
        {GameUtil::CreateString("{0:F2}", 0.125), "0.13"},
        {GameUtil::CreateString("{0:F0}", 2.5), "3"},
        {GameUtil::CreateString("{0:F}", 3), "3.00"},
        {GameUtil::CreateString("{0:N0}", 1234567), "1,234,567"},
        {GameUtil::CreateString("{0:N1}", -1234.56), "-1,234.6"},
        {GameUtil::CreateString("{0:X}", 255), "FF"},
        {GameUtil::CreateString("{0:x4}", 255), "00FF"},
        {GameUtil::CreateString("{0:X}", -1), "FFFFFFFF"},
        {GameUtil::CreateString("{0:00}", 7), "07"},
        {GameUtil::CreateString("{0:0.0}", 1.25f), "1.3"},
        {GameUtil::CreateString("{0:0.##}", 1.5), "1.5"},
        {GameUtil::CreateString("{0:0.##}", 2), "2"},
        {GameUtil::CreateString("{0:#,##0}", 1234567), "1,234,567"},
        {GameUtil::CreateString("{0:#.#}", 0.5), ".5"},
        {GameUtil::CreateString("{0,4}|{1,-3}|", 7, "ab"), "   7|ab |"},
        {GameUtil::CreateString("{{{0}}}", 1), "{1}"},
        {GameUtil::CreateString("{0}", true), "True"},
        {GameUtil::CreateString("{0}{1}", std::string("x"), 'y'), "xy"},
        {GameUtil::CreateString("{0:D2}", "text"), "text"},  // a spec that does not fit: the plain text
        {GameUtil::CreateString("{0:D2}", 1.5f), "1.5"},
        {GameUtil::CreateString("{0:P}", 3), "3"},
        {GameUtil::CreateString("Bullet_Small"), "Bullet_Small"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

// The first placeholder that cannot be filled ends the formatting, and even valid ones after it
// stay as text: "{0} { oops {0}" with 1 gives "1 { oops {0}". A lone closing brace does not count
// as a break.
TEST(GameUtil, BrokenFormatsPrintTheRestAsTheyStand) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // An index without an argument, an oversized width and an index too large for an int are all
    // handled like a syntax error.
    const Case cases[] = {
        {GameUtil::CreateString("Lv {0} {1}", 3), "Lv 3 {1}"},
        {GameUtil::CreateString("{0} { oops {0}", 1), "1 { oops {0}"},
        {GameUtil::CreateString("tail {", 1), "tail {"},
        {GameUtil::CreateString("{0", 1), "{0"},
        {GameUtil::CreateString("{x}", 1), "{x}"},
        {GameUtil::CreateString("{0:D2", 1), "{0:D2"},
        {GameUtil::CreateString("{0,}", 1), "{0,}"},
        {GameUtil::CreateString("{0,99999}", 1), "{0,99999}"},
        {GameUtil::CreateString("{99999999999}", 1), "{99999999999}"},
        {GameUtil::CreateString("{0}", 1).substr(0), "1"},
        {GameUtil::CreateString("a } b {0}", 1), "a } b 1"},
        {GameUtil::CreateString("no args {0}"), "no args {0}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(GameUtil, ArgumentListsAndConcatenation) {
    const std::vector<FormatArg> args{4, "x"};
    EXPECT_EQ(GameUtil::CreateString("{1}{0}", args), "x4");
    // Without a format string the pieces are simply joined, and a default-made FormatArg adds
    // nothing.
    EXPECT_EQ(GameUtil::CreateString({"Bullet_", 12, FormatArg(), "!"}), "Bullet_12!");
    // Each result is its own text although the buffer is shared.
    const std::string first = GameUtil::CreateString("{0}", 1);
    const std::string second = GameUtil::CreateString("{0}", 2);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(second, "2");
}

// The decimal point must stay a point under a comma locale; the comma in "1,234" is the group
// separator of N0.
TEST(GameUtil, NumbersPrintInTheCLocale) {
    const testing_support::CommaDecimalLocale commaLocale;
    EXPECT_EQ(GameUtil::CreateString("{0} {1:F2} {2:N0}", 1.5f, 2.0, 1234), "1.5 2.00 1,234");
}

TEST(GameUtil, Timespan) {
    using Span = GameUtil::TimeSpan;
    EXPECT_EQ(GameUtil::ToTimespan(86400 + 3600 + 60 + 1), (Span{1, 1, 1, 1}));
    EXPECT_EQ(GameUtil::ToTimespan(86400), (Span{1, 0, 0, 0}));
    EXPECT_EQ(GameUtil::ToTimespan(3600), (Span{0, 1, 0, 0}));
    EXPECT_EQ(GameUtil::ToTimespan(60), (Span{0, 0, 1, 0}));
    EXPECT_EQ(GameUtil::ToTimespan(1), (Span{0, 0, 0, 1}));
    // A unit that is zero between others keeps its place: 190859 s is 2 days, 5 hours, 0 minutes
    // and 59 seconds.
    EXPECT_EQ(GameUtil::ToTimespan(2 * 86400 + 5 * 3600 + 59), (Span{2, 5, 0, 59}));
    EXPECT_EQ(GameUtil::ToTimespan(0), (Span{0, 0, 0, 0}));
}

TEST(GameUtil, LoopsAndTimestamps) {
    std::vector<int> seen;
    GameUtil::Loop(3, [&](int i) { seen.push_back(i); });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    int count = 0;
    GameUtil::Loop(4, [&] { ++count; });
    // A negative count runs the body zero times, so the total stays at the 4 from the call before.
    GameUtil::Loop(-1, [&] { ++count; });
    EXPECT_EQ(count, 4);
    // Only the lower bound is checked, since an empty body may measure as 0 and the real duration
    // varies by machine.
    EXPECT_GE(GameUtil::Performance([] {}), 0);

    // 1970 has 365 days, so this many seconds after the epoch is midnight on 1 January 1971.
    const auto date = GameUtil::ToDateTime(86400 * 365);
    EXPECT_EQ(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(date)),
              std::chrono::year(1971) / std::chrono::January / 1);
    EXPECT_EQ(GameUtil::ToTimestamp(date), 86400 * 365);
}

}  // namespace
