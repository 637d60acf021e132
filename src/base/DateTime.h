#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"

namespace base {

// A calendar date and time of day without a time zone, in ticks of 100 ns. It runs from the zero date,
// 0001-01-01 00:00:00, which is also the default, to the end of 9999; arithmetic stops at both ends.
class DateTime final {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromTicks(std::int64_t ticks);
    static DateTime FromUnixSeconds(double seconds);
    static DateTime UtcNow();

    // "2027-03-10", "2027-03-10 10:00", "2027-03-10T10:00:00.25"; the date may also use '/' or '.'.
    static std::optional<DateTime> Parse(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t Ticks() const { return ticks_; }
    double UnixSeconds() const;
    // The midnight at which this day began.
    DateTime Date() const;

    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    // Negative when `earlier` is in fact later.
    double SecondsSince(DateTime earlier) const;

    // "2027-03-10T10:00:00", with seven decimals when the second is not whole.
    std::string ToIso8601() const;
    // "2027-03-10 10:00:00"
    std::string ToText() const;

    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
};

void to_json(Json& json, const DateTime& value);
// Like the conversions of the built-in types, throws a Json::exception for a value of the wrong shape.
void from_json(const Json& json, DateTime& value);

}  // namespace base
