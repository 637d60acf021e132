/*
 * Compares the exact text made from money amounts, slider values, levels, rates and damage
 * differences. Calls that pass kUnits use its five suffixes. The one-argument ChangeMoney uses the
 * suffixes of the loaded design data, so its test loads the shipped tables first.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "base/Assets.h"
#include "data/DesignData.h"
#include "data/Money.h"

namespace data {
namespace {

const std::string kUnits[] = {"K", "M", "B", "T", "Q"};

// The unit and the number of decimals are settled before rounding: 99995 is 99.995K, keeps two
// decimals and shows 100.00K, and 999999 stays 1000.0K instead of moving on to M.
TEST(Money, ShortensAmounts) {
    const std::pair<const char*, const char*> cases[] = {{"0", "0"},
                                                         {"999.99", "999"},
                                                         {"-0.5", "0"},
                                                         {"-5000.9", "-5,000"},
                                                         {"1000", "1.000K"},
                                                         {"2345678", "2.345M"},
                                                         {"12344", "12.34K"},
                                                         {"12,345.6789", "12.35K"},
                                                         {"10005", "10.01K"},
                                                         {"99995", "100.00K"},
                                                         {"100050", "100.1K"},
                                                         {"234567", "234.6K"},
                                                         {"999999", "1000.0K"},
                                                         {"1E+15", "1.000Q"},
                                                         {"1.5E+18", "1.500E+18"},
                                                         {"", "-"},
                                                         {"12 gold", "-"},
                                                         {"NaN", "-"},
                                                         {"1E+999", "-"}};
    for (const auto& [amount, shown] : cases) EXPECT_EQ(ChangeMoney(amount, kUnits), shown) << amount;
}

TEST(Money, ShippedSuffixesReachTheLargestDouble) {
    LoadDesignData(base::Assets());
    EXPECT_EQ(ChangeMoney(1234), "1.234K");
    // DBL_MAX is about 179.8 times 10^306, which is 102 steps of a thousand, so the last suffix
    // loaded has to be the 102nd.
    EXPECT_EQ(ChangeMoney(DBL_MAX), "179.8" + LoadedUnits().back());
}

TEST(Money, ReducesSliderValues) {
    EXPECT_EQ(setSliderValue("999.5"), "999.5");
    EXPECT_EQ(setSliderValue("2500000"), "2500");
    EXPECT_EQ(setSliderValue("123456789"), "123456");
    EXPECT_EQ(setSliderValue("Infinity"), "-");
}

TEST(Money, WritesLevelsRatesAndComparisons) {
    EXPECT_EQ(ChangeLvString(1000), "Lv. 1,000");
    EXPECT_EQ(ChangeDPSString(3, 500000), "DPS. 1.5000");
    // Here rounding comes before the unit: 999.99996 becomes 1000.0000 at four decimals and so
    // reaches K.
    EXPECT_EQ(ChangeMercenaryDpsString(999.99996, kUnits), "1.000K");
    // The difference is the second value less the first, 3 - 5 = -2, with the sign written outside
    // the colour tag.
    EXPECT_EQ(CompareDmg(5, 3, kUnits), "-<color=red>2.0000</color>%");
    EXPECT_EQ(CompareDmg(3, 3, kUnits), "3%");
    EXPECT_EQ(CompareDmg(3, 1503, kUnits), "+<color=green>1,500.0000</color>%");
}

}  // namespace
}  // namespace data
