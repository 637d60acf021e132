/*
 * Keeps a date-time as a single count of ticks since the zero date and works out calendar fields,
 * text and JSON from it when asked, with the date library. Calculated values pass through
 * FromTicks, which holds them within the supported range, so the other methods need not deal with
 * negative counts. Text is brought to one spelling before it is parsed, and the ISO form written
 * to JSON can be parsed back.
 */
#include "base/DateTime.h"

#include <date/date.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/Utf8.h"

namespace base {
namespace {

using TickSpan = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
using Instant = date::sys_time<TickSpan>;

constexpr Instant kZeroDate = date::sys_days(date::year(1) / 1 / 1);
// One tick before the year 10000 begins, and so the last tick of 9999.
constexpr std::int64_t kMaxTicks = (date::sys_days(date::year(10000) / 1 / 1) - kZeroDate).count() - 1;
constexpr std::int64_t kTicksPerDay = TickSpan(date::days(1)).count();

DateTime FromInstant(Instant instant) {
    return DateTime::FromTicks((instant - kZeroDate).count());
}

date::year_month_day Calendar(std::int64_t ticks) {
    return date::floor<date::days>(kZeroDate + TickSpan(ticks));
}

// The remainder is the time since midnight; it cannot be negative, because ticks never are.
date::hh_mm_ss<TickSpan> Clock(std::int64_t ticks) {
    return date::hh_mm_ss<TickSpan>(TickSpan(ticks % kTicksPerDay));
}

std::string WholeSecondsText(DateTime time, char separator) {
    return fmt::format("{:04}-{:02}-{:02}{}{:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(),
                       separator, time.Hour(), time.Minute(), time.Second());
}

// Spells every accepted form alike, so that three patterns cover them.
std::string Normalised(std::string_view text) {
    std::string plain(Trim(text));
    // Only the date part has its separators replaced, so the point in "10:00:00.25" survives:
    // "2027.03.10 10:00:00.25" becomes "2027-03-10T10:00:00.25".
    const std::size_t dateEnd = std::min(plain.find_first_of("T "), plain.size());
    std::replace_if(
        plain.begin(), plain.begin() + dateEnd, [](char c) { return c == '/' || c == '.'; }, '-');
    if (dateEnd < plain.size()) plain[dateEnd] = 'T';
    return plain;
}

}  // namespace

// The time is added to the day's midnight as a duration, so an hour of 25 gives 01:00 on the next
// day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second)
    : DateTime(FromInstant(date::sys_days(date::year(year) / month / day) + std::chrono::hours(hour) +
                           std::chrono::minutes(minute) + std::chrono::seconds(second))) {}

DateTime DateTime::FromTicks(std::int64_t ticks) {
    DateTime time;
    time.ticks_ = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    return time;
}

DateTime DateTime::FromUnixSeconds(double seconds) {
    // An empty Instant is the Unix epoch, 1970-01-01.
    return FromInstant({}).AddSeconds(seconds);
}

DateTime DateTime::UtcNow() {
    return FromInstant(date::floor<TickSpan>(std::chrono::system_clock::now()));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string plain = Normalised(text);
    // Each pattern gets a fresh stream, since a failed attempt consumes text and leaves error
    // flags. The classic locale keeps the result independent of the user's.
    for (const char* pattern : {"%4Y-%m-%dT%H:%M:%S", "%4Y-%m-%dT%H:%M", "%4Y-%m-%d"}) {
        std::istringstream stream(plain);
        stream.imbue(std::locale::classic());
        // Its fine unit is what lets %S read a fraction of a second.
        Instant instant;
        date::from_stream(stream, pattern, instant);
        // A pattern must use up the whole text: "%4Y-%m-%d" alone would also accept the start of
        // "2027-03-10 nonsense". fail() is asked first, because peek at the end can set flags
        // itself.
        const bool whole = !stream.fail() && stream.peek() == std::char_traits<char>::eof();
        // Earlier dates are refused here; FromInstant would quietly move them to the zero date.
        if (whole && instant >= kZeroDate) return FromInstant(instant);
    }
    return std::nullopt;
}

int DateTime::Year() const {
    return static_cast<int>(Calendar(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Calendar(ticks_).day()));
}

int DateTime::Hour() const {
    return static_cast<int>(Clock(ticks_).hours().count());
}

int DateTime::Minute() const {
    return static_cast<int>(Clock(ticks_).minutes().count());
}

int DateTime::Second() const {
    return static_cast<int>(Clock(ticks_).seconds().count());
}

double DateTime::UnixSeconds() const {
    return SecondsSince(FromInstant({}));
}

DateTime DateTime::Date() const {
    return FromTicks(ticks_ - ticks_ % kTicksPerDay);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    constexpr auto kLimit = static_cast<double>(kMaxTicks);
    // Clamped before rounding, since llround has no defined result beyond its range; infinities
    // thus lead to either end. The sum cannot overflow: both parts are at most about 3.2e18, and
    // 64 bits hold 9.2e18.
    return FromTicks(ticks_ + std::llround(std::clamp(seconds * kTicksPerSecond, -kLimit, kLimit)));
}

double DateTime::SecondsSince(DateTime earlier) const {
    // Subtracts as whole numbers first, so that a small difference between two large counts stays
    // exact.
    return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
}

std::string DateTime::ToIso8601() const {
    const std::int64_t fraction = ticks_ % kTicksPerSecond;
    // The fraction is in ticks and padded to seven digits: 2,500,000 becomes ".2500000".
    return WholeSecondsText(*this, 'T') + (fraction == 0 ? "" : fmt::format(".{:07}", fraction));
}

std::string DateTime::ToText() const {
    return WholeSecondsText(*this, ' ');
}

void to_json(Json& json, const DateTime& value) {
    json = value.ToIso8601();
}

void from_json(const Json& json, DateTime& value) {
    constexpr int kWrongType = 302;
    // get_ref throws a type_error of its own when the value is not a string. `value` is assigned
    // only after a successful parse.
    const auto parsed = DateTime::Parse(json.get_ref<const std::string&>());
    if (!parsed) throw Json::type_error::create(kWrongType, "text is not a date-time", &json);
    value = *parsed;
}

}  // namespace base
