#include <gmock/gmock.h>

#include "data/Rewards.h"
#include "items/RewardCodes.h"

namespace {

using testing::UnorderedElementsAreArray;

// The tables are refused unless their rewards name these words, so they must be the words that are paid.
TEST(RewardWords, AreThoseThatTheGamePays) {
    std::vector<std::string_view> questWords, calendarCodes;
    for (const Reward& reward : kRewards) {
        if (!reward.questWord.empty()) questWords.push_back(reward.questWord);
        if (!reward.code.empty() && reward.code != "Coin") calendarCodes.push_back(reward.code);
    }
    EXPECT_THAT(questWords, UnorderedElementsAreArray(data::kQuestRewards));
    EXPECT_THAT(calendarCodes, UnorderedElementsAreArray(data::kCalendarRewards));
}

}  // namespace
