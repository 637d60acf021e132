#include "bot/Bot.h"
#include "support/GameTest.h"

namespace {

constexpr double kMinute = 60;

using Pacing = GameTest;

// If a change to the tables breaks this, see what it did to all ten seeds: docs/balance.md.
TEST_F(Pacing, AKeenPlayerReachesTheFirstRebirthInGoodTime) {
    const bot::Chronicle play = bot::Bot(game).Run(150 * kMinute, 1);

    ASSERT_EQ(Player().Rebirth, 1);
    EXPECT_LE(play.firstBoss.value(), 2 * kMinute);
    EXPECT_LE(play.secondHire.value(), 5 * kMinute);
    EXPECT_GE(play.stage100.value(), 30 * kMinute);
    EXPECT_LE(play.stage100.value(), 90 * kMinute);
    EXPECT_LE(play.longestWait, 10 * kMinute);

    // Everything that points buy pulls its weight, and the hero leaves work for the mercenaries.
    EXPECT_GT(play.sourcesAtStage50.value().runes, 0.05);
    const bot::Sources& sources = play.lives.at(0).sources;
    for (const double share : {sources.hero, sources.pet, sources.equipment, sources.artifacts})
        EXPECT_GT(share, 0.03);
    EXPECT_LT(sources.hero, 0.67);
}

}  // namespace
