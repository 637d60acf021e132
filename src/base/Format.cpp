/*
 * Turns numbers into display text and back, independently of the user's locale. Fixed decimals are
 * made by rounding a string of decimal digits, which FormatN then pads, groups and splits at the
 * point. The parsers share one template that accepts a text only as a whole and returns nothing on
 * failure instead of throwing.
 */
#include "base/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/Utf8.h"

namespace base {
namespace {

// Few enough digits to hide binary noise: 0.1 + 0.2 shows as 0.3, not 0.30000000000000004.
constexpr int kDoubleDigits = 15;
constexpr int kFloatDigits = 7;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string SignificantText(double value, int digits) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    // Negative zero equals zero too, and so loses its sign.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits);
}

// Adds one in the last place and carries: "199" becomes "200", "999" becomes "1000", and an empty
// string becomes "1".
void Increment(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (++*digit <= '9') return;
        *digit = '0';
    }
    digits.insert(0, 1, '1');
}

// The digits of magnitude * 10^decimals as a whole number; empty for zero. Rounds the decimal that the
// double stands for, not its binary expansion, so that 1.005 gives 1.01.
std::string ScaledDigits(double magnitude, int decimals) {
    if (magnitude == 0) return {};
    std::string digits = fmt::format("{:.{}e}", magnitude, kDoubleDigits - 1);
    const int exponent = *ParseInt(std::string_view(digits).substr(digits.find('e') + 1));
    // How many leading digits survive. For 1.005 with 2 decimals, the exponent is 0 and `kept` is
    // 3; the fourth digit, 5, rounds "100" up to "101".
    const int kept = exponent + 1 + decimals;
    // Below a tenth of the last place nothing can round up. At exactly 0 the first digit still
    // decides: 0.006 with 2 decimals gives "1", shown as 0.01.
    if (kept < 0) return {};

    // Removes the point, then cuts off the exponent.
    digits.erase(1, 1).resize(kDoubleDigits);
    const bool roundUp = kept < kDoubleDigits && digits[kept] >= '5';
    digits.resize(kept, '0');
    if (roundUp) Increment(digits);
    return digits;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus. "+-5" keeps its plus and fails, instead of passing as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and also reads "inf" and "nan", so
    // both have to be refused here.
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Drops the commas between digits of the whole part. Any other comma stays and fails the parse.
std::string WithoutGroupSeparators(std::string_view text) {
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Groups need not have three digits: "1,234.5" gives "1234.5", and "1,2" gives "12". In
        // "1.2,3" the comma stays.
        const bool separator =
            text[i] == ',' && i > 0 && i + 1 < wholeEnd && IsDigit(text[i - 1]) && IsDigit(text[i + 1]);
        if (!separator) plain += text[i];
    }
    return plain;
}

}  // namespace

std::string FormatN(double value, int decimals) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    std::string digits = ScaledDigits(std::abs(value), decimals);
    // No minus before a value that rounds to zero: -0.001 with 2 decimals is "0.00".
    std::string text = value < 0 && !digits.empty() ? "-" : "";
    // Guarantees a digit before the point: "1" with 2 decimals becomes "001", then "0.01".
    if (std::ssize(digits) <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');

    const std::size_t wholeDigits = digits.size() - decimals;
    for (std::size_t i = 0; i < wholeDigits; ++i) {
        // A comma goes wherever a multiple of three digits remains, as in 1,234,567.
        if (i > 0 && (wholeDigits - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    if (decimals > 0) text.append(1, '.').append(digits, wholeDigits);
    return text;
}

std::string FormatD2(int value) {
    // The width includes the minus sign, so -5 gives "-05".
    return fmt::format("{:0{}}", value, value < 0 ? 3 : 2);
}

std::string FormatClock(double seconds) {
    // Rounding to milliseconds first makes 59.9999 show as 00:01:00, while 59.9 stays at 00:00:59.
    // Negative values and NaN give zero, and the hours start again after 24.
    const int whole = seconds > 0 ? ClampToInt(std::round(seconds * 1000) / 1000) : 0;
    return FormatD2(whole / 3600 % 24) + ":" + FormatD2(whole / 60 % 60) + ":" + FormatD2(whole % 60);
}

std::string ToText(double value) {
    return SignificantText(value, kDoubleDigits);
}

std::string ToText(float value) {
    return SignificantText(value, kFloatDigits);
}

std::string ToText(int value) {
    return std::to_string(value);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(WithoutGroupSeparators(text));
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(WithoutGroupSeparators(text));
}

std::optional<int> ParseInt(std::string_view text) {
    // Commas are not removed here, so "1,000" is refused.
    return ParseWhole<int>(text);
}

int ClampToInt(double value) {
    using Limits = std::numeric_limits<int>;
    // Handled first, because clamp would let NaN through, and converting it to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace base
