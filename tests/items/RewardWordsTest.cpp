#include <gmock/gmock.h>

#include <cmath>

#include "base/Assets.h"
#include "data/DesignData.h"
#include "items/RewardCodes.h"
#include "online/Protocol.h"

namespace {

// The tables are refused if one reward pays more than its balance's most, so the balance must take that much.
TEST(RewardWords, EachBalanceTakesTheMostThatATableMayPay) {
    data::LoadDesignData(base::Assets());  // for a new player's record
    for (const Reward& reward : kRewards) {
        EXPECT_TRUE(reward.takes(PlayerData(), reward.most)) << reward.name;
        if (reward.picture != data::kGoldPicture) {
            EXPECT_FALSE(reward.takes(PlayerData(), std::nextafter(reward.most, reward.most * 2)))
                << reward.name;
        }
    }
}

// The tables need a mail picture for each code, and the service sends exactly these.
TEST(RewardWords, MailCarriesEveryBalanceThatHasACode) {
    std::vector<std::string_view> codes;
    for (const Reward& reward : kRewards) {
        if (!reward.code.empty()) codes.push_back(reward.code);
    }
    EXPECT_THAT(codes, testing::UnorderedElementsAreArray(online::kRewardCodes));
}

}  // namespace
