/*
 * Pins down how dates are parsed, how arithmetic behaves at the limits of the range, and that JSON
 * loses nothing.
 */
#include "base/DateTime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace base {
namespace {

TEST(DateTime, ParsesDatesWithAndWithoutATime) {
    EXPECT_EQ(DateTime::Parse("2028-02-29"), DateTime(2028, 2, 29));
    EXPECT_EQ(DateTime::Parse("2027/3/1 9:05"), DateTime(2027, 3, 1, 9, 5));
    EXPECT_EQ(DateTime::Parse("2027-03-10T10:00:07.25"), DateTime(2027, 3, 10, 10).AddSeconds(7.25));
    // Besides malformed text these are values just out of range: 2027 is no leap year, and neither
    // hour 24 nor second 61 is accepted.
    for (const char* text : {"", "soon", "2027-02-29", "2027-13-01", "0000-01-01", "2027-03-10 24:00:00",
                             "2027-03-10 10:00:61", "2027-03-10 10:00:00x", "99999-01-01"}) {
        EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
    }
}

TEST(DateTime, ArithmeticCrossesYearsAndStopsAtTheEnds) {
    const DateTime eve(2027, 12, 31, 23, 59, 30);
    EXPECT_EQ(eve.AddSeconds(45).ToText(), "2028-01-01 00:00:15");
    // Midnight at the start of the same day lies 23:59:30 back, which is 82800 + 3540 + 30
    // seconds.
    EXPECT_EQ(eve.Date().SecondsSince(eve), -86370);
    EXPECT_EQ(DateTime::FromUnixSeconds(86400), DateTime(1970, 1, 2));
    // A default DateTime is the earliest one, so subtracting leaves it unchanged.
    EXPECT_EQ(DateTime().AddSeconds(-900), DateTime());
    EXPECT_EQ(eve.AddSeconds(1e300).ToIso8601(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTime, SurvivesJsonToTheTick) {
    EXPECT_EQ(Json(DateTime()), "0001-01-01T00:00:00");
    for (const DateTime time :
         {DateTime(), DateTime::FromTicks(639'400'000'001'234'567), DateTime().AddSeconds(1e300)}) {
        EXPECT_EQ(Json(time).get<DateTime>(), time);
    }
    EXPECT_THROW(Json("soon").get<DateTime>(), Json::exception);
    EXPECT_THROW(Json(5).get<DateTime>(), Json::exception);
}

}  // namespace
}  // namespace base
