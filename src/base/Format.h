#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as text, always written the Korean way (1,234.5) whatever the locale.
namespace base {

// Grouped thousands and a fixed count of decimals, halves rounded away from zero: "1,234.50".
std::string FormatN(double value, int decimals);
// At least two digits: "07".
std::string FormatD2(int value);
// A wait as "01:02:05". Whole days are not shown, and a negative wait reads as none.
std::string FormatClock(double seconds);

// The shortest text within the digits that the type holds reliably (15 and 7), so that 0.1 + 0.2 reads
// "0.3". Very large and very small values get an exponent: "1.5E+20", "1E-05".
std::string ToText(double value);
std::string ToText(float value);
std::string ToText(int value);

// The whole text must be one finite number: a sign, digits with or without group separators, decimals,
// an exponent. Blanks around it are allowed.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// A sign and digits that fit an int. Blanks around them are allowed.
std::optional<int> ParseInt(std::string_view text);

// Truncates toward zero and stops at the ends of int's range; NaN gives 0.
int ClampToInt(double value);

}  // namespace base
