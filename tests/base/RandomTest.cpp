/*
 * Checks the bounds of Range and the form and repeatability of ids; fixed seeds make each run the
 * same.
 */
#include "base/Random.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace base {
namespace {

TEST(Random, WholeRangesLeaveOutTheirEnd) {
    Random random(1);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Range(-1, 3));
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
    EXPECT_EQ(random.Range(5, 5), 5);
    // The width of this range does not fit into an int.
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, TheSeedDecidesTheIds) {
    Random random(7);
    const std::string id = random.UniqueId();
    // The fixed 4 and the [89ab] are the version and variant digits of a random UUID.
    EXPECT_THAT(id, testing::MatchesRegex(".{8}-.{4}-4.{3}-[89ab].{3}-.{12}"));
    EXPECT_EQ(Random(7).UniqueId(), id);
    EXPECT_NE(random.UniqueId(), id);
}

}  // namespace
}  // namespace base
