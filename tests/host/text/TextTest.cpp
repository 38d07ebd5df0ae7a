/*
 * Checks the text helpers and the date type by comparing results with literal expected values.
 * Number printing, parsing, Unicode conversion, splitting and formatting each get a test, and the
 * last one covers calendar arithmetic. Most cases sit at an edge, such as a rounding tie, an
 * overflow or a malformed byte. The tests share no state and can run in any order.
 */
#include "host/text/Text.h"
#include "host/text/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Host;

namespace {

using Pieces = std::vector<std::string>;

TEST(Text, PrintsNumbers) {
    // Ties round away from zero, so 2.5 gives "3". Fixed(0.35f, 1) gives "0.4" although the float
    // lies slightly below 0.35, so rounding must start from the printed digits. A result of only
    // zeros loses its minus sign.
    const std::pair<std::string, const char*> cases[] = {
        {Text::ToString(0.1f), "0.1"},       {Text::ToString(1 / 3.0f), "0.3333333"},
        {Text::ToString(1e7f), "1E+07"},     {Text::ToString(1e-5f), "1E-05"},
        {Text::ToString(-0.0f), "0"},        {Text::ToString(-INFINITY), "-Infinity"},
        {Text::ToString(true), "True"},      {Text::Fixed(0.35f, 1), "0.4"},
        {Text::Fixed(-9.996f, 2), "-10.00"}, {Text::Fixed(0.05f, 1), "0.1"},
        {Text::Fixed(-0.0004f, 1), "0.0"},   {Text::Fixed(2.5, 0), "3"},
        {Text::Fixed(0.0f, 2), "0.00"},      {Text::Fixed(1e10f, 1), "10000000000.0"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Text, ParsesWholeNumbersOnly) {
    EXPECT_EQ(Text::ParseInt(" +12\r"), 12);
    // 2147483648 is one more than an int can hold, so overflow is refused and not wrapped.
    for (const char* bad : {"", "1.0", "12a", "+-1", "2147483648"})
        EXPECT_FALSE(Text::ParseInt(bad)) << bad;
    // The comma is skipped as a group separator: -1000.5 times 10 is -10005.
    EXPECT_EQ(Text::ParseFloat("-1,000.5e1"), -10005.0f);
    for (const char* bad : {"", ".", "1f", "inf", "1e39", "0x10"})
        EXPECT_FALSE(Text::ParseFloat(bad)) << bad;
    EXPECT_EQ(Text::ParseBool(" FALSE"), false);
    // '/', ':', '@' and 'G' are the direct neighbours of the accepted ranges and catch a bound
    // that is off by one.
    const std::pair<char32_t, int> digits[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'g', -1},
                                               {'/', -1}, {':', -1}, {'@', -1}, {'G', -1}, {U'\uFF10', -1}};
    for (const auto& [digit, value] : digits)
        EXPECT_EQ(Text::HexDigitValue(digit), value) << static_cast<uint32_t>(digit);
}

TEST(Text, ConvertsUnicodeAndReplacesWhatIsMalformed) {
    EXPECT_EQ(Text::ToUtf16("aé中😀"), u"aé中😀");
    EXPECT_EQ(Text::ToUtf8(u"aé中😀"), "aé中😀");
    // The emoji needs a surrogate pair, so the units are 1 + 1 + 1 + 2 = 5. The substring below
    // cuts such a pair, and the lone half becomes U+FFFD.
    EXPECT_EQ(Text::Utf16Length("aé中😀"), 5);
    EXPECT_EQ(Text::Utf16Substring("中😀", 0, 2), "中\uFFFD");
    // An overlong form, an encoded surrogate, a truncated sequence and a stray continuation byte:
    // each gives one replacement character, not one for each byte.
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xE4\xB8", "\x80"})
        EXPECT_EQ(Text::ToUtf16(bad), u"\uFFFD");
}

TEST(Text, SplitsAndFormats) {
    EXPECT_EQ(Text::Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(Text::SplitLines("a\r\n\nb\r"), (Pieces{"a", "", "b"}));
    // The replaced text is not scanned again: the first two letters become "a", and the third is
    // left over.
    EXPECT_EQ(Text::Replace("aaa", "aa", "a"), "aa");
    EXPECT_EQ(Text::Format("{{{1}}} {0,3}|{2,-5}|{3:F1}", {7, "b", true, 0.25f}), "{b}   7|True |0.3");
    EXPECT_EQ(Text::Format("{0:x2} {0:D3} {0:00} {1:N0} {2:0.0#}", {10, -1234567, 1.5}), "0a 010 10 -1,234,567 1.5");
    for (const char* bad : {"{1}", "{0", "}", "{}", "{a}"})
        EXPECT_FALSE(Text::TryFormat(bad, {1})) << bad;
}

TEST(DateTime, KeepsTheCalendar) {
    EXPECT_EQ(DateTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime(2000, 1, 1).ticks, 630822816000000000);
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 5, 9, 70).AddHours(1).ToString("yyyyMMdd_HHmmss.fff"), "20240229_000509.070");
    EXPECT_EQ(DateTime::FromUnixSeconds(1e9).ToString(), "2001-09-09 01:46:40");
    EXPECT_EQ(DateTime().AddDays(1e30).Year(), 9999);
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
}

} // namespace
