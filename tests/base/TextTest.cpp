/*
 * Covers the conversions between numbers and text and the handling of UTF-8, mostly through tables
 * of input and expected result. The number tests fix rounding, notation and what is refused; the
 * text tests fix character boundaries, control characters and which names count as visible.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/Format.h"
#include "base/Utf8.h"

namespace base {
namespace {

TEST(Format, GroupsThousandsAndRoundsHalvesAwayFromZero) {
    // Rounding follows the decimal digits as written: the double nearest to 1.005 lies slightly
    // below it, yet 1.01 is expected. A negative value that rounds to zero loses its sign.
    const std::tuple<double, int, const char*> cases[] = {
        {0, 2, "0.00"},
        {999, 0, "999"},
        {-1234567, 0, "-1,234,567"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        {1.005, 2, "1.01"},
        {999.99996, 4, "1,000.0000"},
        {-0.004, 2, "0.00"},
        {0.05, 4, "0.0500"},
        {1e-9, 4, "0.0000"},
        {1e23, 0, "100,000,000,000,000,000,000,000"},
        {INFINITY, 0, "Infinity"},
    };
    for (const auto& [value, decimals, text] : cases) EXPECT_EQ(FormatN(value, decimals), text);
    EXPECT_EQ(FormatD2(7) + FormatD2(-7) + FormatD2(123), "07-07123");
}

TEST(Format, DefaultTextsHideBinaryNoise) {
    const std::pair<double, const char*> cases[] = {
        {3, "3"},        {-0.0, "0"},         {0.1 + 0.2, "0.3"}, {1e14, "100000000000000"},
        {1e15, "1E+15"}, {1.5e20, "1.5E+20"}, {1e-4, "0.0001"},   {1e-5, "1E-05"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ToText(value), text);
    // A float must not be printed as the double it widens to, which would show 0.10000000149. It
    // also turns to exponents sooner, at 1e7 instead of 1e15.
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(1e7f), "1E+07");
}

TEST(Format, ParsesOnlyWholeFiniteNumbers) {
    EXPECT_EQ(ParseDouble("-12,345.5"), -12345.5);
    EXPECT_EQ(ParseDouble(" +1.5E+20 "), 1.5e20);
    // Commas may only stand between digits of the whole part, and a number too large for a double
    // is refused rather than read as infinity.
    for (const char* text : {"", "+", "+-1", "1x", ",1", "1,", "1.2,3", "0x10", "nan", "Infinity", "1e999"}) {
        EXPECT_EQ(ParseDouble(text), std::nullopt) << text;
    }
    EXPECT_EQ(ParseInt("-2147483648"), INT_MIN);
    for (const char* text : {"", "1.0", "1,000", "2147483648"})
        EXPECT_EQ(ParseInt(text), std::nullopt) << text;
}

TEST(Format, ClampToIntNeverOverflows) {
    EXPECT_EQ(ClampToInt(-1.9), -1);
    EXPECT_EQ(ClampToInt(1e300), INT_MAX);
    EXPECT_EQ(ClampToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(ClampToInt(NAN), 0);
}

TEST(Utf8, EditsWholeCharacters) {
    std::string text = "a용사";
    EXPECT_EQ(TruncateCharacters(text, 2), "a용");
    // The fourth removal meets an empty string and must leave it so.
    for (const char* left : {"a용", "a", "", ""}) {
        PopLastCharacter(text);
        EXPECT_EQ(text, left);
    }
}

TEST(Utf8, CleansHostileText) {
    // The lone byte becomes one replacement character, and so do the two bytes of a three-byte
    // character that was cut short.
    EXPECT_EQ(DecodeUtf8("\xff용\xec\x82"), U"\uFFFD용\uFFFD");
    EXPECT_EQ(StripControlCharacters("용\n\x1b\x7f\u2028사 1"), "용사 1");
    using namespace std::string_literals;
    // The s suffix keeps the zero byte, which a plain literal would take for its end.
    for (const std::string& letter : {"\0"s, "\t"s, "\x7f"s, "\u0085"s, "\u009f"s, "\u202a"s, "\u202e"s,
                                      "\u2066"s, "\u2069"s, "\u2029"s}) {
        SCOPED_TRACE(letter);
        EXPECT_TRUE(HasControlCharacters("용" + letter + "사"));
        EXPECT_EQ(StripControlCharacters("용" + letter + "사"), "용사");
    }
    // The joiner, the no-break space and the per mille sign are neighbours of forbidden characters
    // in the code table or in kind, but pass.
    EXPECT_FALSE(HasControlCharacters("용사 1 😀👍🏽 \u200d \u00a0 \u2030 Ωλ"));
}

TEST(Utf8, ANameShowsAndPassesForNoOther) {
    const std::pair<const char*, bool> names[] = {
        {"", true},
        {"용사 1", true},
        {"😀👍🏽 Ωλ", true},
        {"alice\u200b", false},
        {"\u200b\u200b\u200b", false},
        {"a\u200fb", false},
        {"a\u061cb", false},
        {"\ufeffalice", false},
        {"a\u00adb", false},
        {"a\U000e0041b", false},
        {"a\u2066b", false},
        {"a\tb", false},
        {"   ", false},
        {"\u3164\u3164\u3164", false},
        {"\u2800 \u3000\u00a0", false},
        {"\u3164a", true},
    };
    for (const auto& [name, shows] : names) EXPECT_EQ(IsShownName(name), shows) << name;
}

}  // namespace
}  // namespace base
