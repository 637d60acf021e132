#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

// How amounts and levels are written for the player.
namespace data {

// Element k is the suffix of 1000 to the power k + 1.
using Units = std::span<const std::string>;

// An amount is a double, so it has at most 309 digits and reaches 1000 to the power 102: that many suffixes.
inline constexpr int kUnitsReached = (std::numeric_limits<double>::max_exponent10 - 3) / 3 + 1;
static_assert(kUnitsReached == 102);

// The suffixes of Dravik_NumString, valid until that table is loaded or replaced again.
Units LoadedUnits();

// A whole number below 1000; from there four digits and a suffix: 12345 gives "12.35K". Beyond the last
// suffix the exponent form is used, and what is no finite number gives "-".
std::string ChangeMoney(double amount, Units units = LoadedUnits());
// The same for a number's text, which may have group separators and an exponent.
std::string ChangeMoney(std::string_view haveGold, Units units = LoadedUnits());

// The amount itself below 1000; from there its leading four to six digits.
std::string setSliderValue(double amount);
std::string setSliderValue(std::string_view haveGold);

std::string ChangeLvString(int Lv);           // "Lv. 1,000"
std::string ChangeMercenaryLvString(int Lv);  // "1,000"
std::string ChangeDPSString(double Lv, double Coeff);
// ChangeMoney after rounding to four decimals.
std::string ChangeMercenaryDpsString(double value, Units units = LoadedUnits());
// Rich text for how a listed item's damage differs from the equipped one's.
std::string CompareDmg(double equipped, double listed, Units units = LoadedUnits());

}  // namespace data
