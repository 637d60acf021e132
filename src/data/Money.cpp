/*
 * Writes amounts, levels and damage as text for the player. Large amounts are spelled out in exact
 * digits, of which the leading groups become a small whole number, and the rest is integer
 * arithmetic on that. Amounts given as text are parsed first, and unreadable text becomes NaN, so
 * one test for finite values covers both.
 */
#include "data/Money.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "data/Table.h"

namespace data {
namespace {

constexpr double kThousand = 1000;
constexpr const char* kNoNumber = "-";

// An amount of 1000 or more, cut into groups of three digits from the right.
struct Leading {
    int top = 0;      // the first two groups: 4 to 6 digits
    size_t unit = 0;  // how many groups follow them
};

// Works on the exact decimal digits: dividing by a power of 1000 would round them.
Leading LeadingDigits(double amount) {
    // Room for the 309 digits of the largest double; to_chars adds no terminator.
    char text[std::numeric_limits<double>::max_exponent10 + 1];
    const char* end =
        std::to_chars(text, std::end(text), std::trunc(amount), std::chars_format::fixed, 0).ptr;
    // Needs at least four digits, or the subtraction would wrap. 12345 gives unit 0 and top 12345;
    // 1234567 gives unit 1 and top 1234.
    Leading leading{.unit = static_cast<size_t>(end - text - 4) / 3};
    std::from_chars(text, end - 3 * leading.unit, leading.top);
    return leading;
}

// top / 1000 in four digits, the last one rounded half up.
std::string WithSuffix(int top, std::string_view suffix) {
    if (top < 10'000) return fmt::format("{}.{:03}{}", top / 1000, top % 1000, suffix);
    if (top < 100'000) {
        // 12345 becomes 1235 hundredths, so "12.35".
        const int hundredths = (top + 5) / 10;
        return fmt::format("{}.{:02}{}", hundredths / 100, hundredths % 100, suffix);
    }
    // 123456 becomes 1235 tenths, so "123.5".
    const int tenths = (top + 50) / 100;
    return fmt::format("{}.{}{}", tenths / 10, tenths % 10, suffix);
}

double NumberOrNan(std::string_view text) {
    return base::ParseDouble(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace

Units LoadedUnits() {
    return Table<Dravik_NumString>::suffixes;
}

std::string ChangeMoney(double amount, Units units) {
    if (!std::isfinite(amount)) return kNoNumber;
    if (amount <= -1) return base::FormatN(std::trunc(amount), 0);
    // The cast drops the fraction, so -0.5 gives "0" without a sign.
    if (amount < kThousand) return std::to_string(static_cast<int>(amount));
    const Leading leading = LeadingDigits(amount);
    // Also taken for every amount from 1000 when no suffixes are loaded.
    if (leading.unit >= units.size()) return fmt::format("{:.3E}", amount);
    return WithSuffix(leading.top, units[leading.unit]);
}

std::string ChangeMoney(std::string_view haveGold, Units units) {
    return ChangeMoney(NumberOrNan(haveGold), units);
}

std::string setSliderValue(double amount) {
    if (!std::isfinite(amount)) return kNoNumber;
    return amount < kThousand ? base::ToText(amount) : std::to_string(LeadingDigits(amount).top);
}

std::string setSliderValue(std::string_view haveGold) {
    return setSliderValue(NumberOrNan(haveGold));
}

std::string ChangeLvString(int Lv) {
    return "Lv. " + ChangeMercenaryLvString(Lv);
}

std::string ChangeMercenaryLvString(int Lv) {
    return base::FormatN(Lv, 0);
}

std::string ChangeDPSString(double Lv, double Coeff) {
    // Coeff counts in millionths: 500000 at Lv 10 makes 5.
    return "DPS. " + base::FormatN(Coeff / 1e6 * Lv, 4);
}

std::string ChangeMercenaryDpsString(double value, Units units) {
    // The rounded text goes through the overload that parses it, which accepts the group
    // separators.
    return ChangeMoney(base::FormatN(value, 4), units);
}

std::string CompareDmg(double equipped, double listed, Units units) {
    // Equal values show the damage itself, others the difference, signed from the listed item's
    // side: 10 equipped against 12 listed is a green plus 2.
    if (equipped == listed) return ChangeMoney(base::ToText(equipped), units) + "%";
    const std::string difference = base::FormatN(std::abs(equipped - listed), 4);
    return fmt::format("{}{}</color>%", equipped > listed ? "-<color=red>" : "+<color=green>", difference);
}

}  // namespace data
