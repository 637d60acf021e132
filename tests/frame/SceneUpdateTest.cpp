/*
 * Checks the texts that SceneUpdate refreshes from live values by the next frame, and how long a
 * lowered flag stays down.
 */
#include "frame/SceneUpdate.h"

#include "support/GameTest.h"

namespace {

using SceneUpdateTest = GameTest;

TEST_F(SceneUpdateTest, ShowsTheOpenChestsWaitAndItsPoints) {
    StartVeteran({{"MercenaryPoint", 1234}});
    game.Click("mercenaryB");
    game.Expect("PointTxt", "1.234K");
    // 3725.5 s is 1 h, 2 min and 5 s, the fraction dropped; whole days are not shown.
    const std::pair<float, const char*> cases[] = {
        {3725.5f, "01:02:05"}, {25 * 3600, "01:00:00"}, {0, "수령"}, {-3, "수령"}};
    for (const auto& [left, text] : cases) {
        Play().TimeChestBoxDataDic.at("MercenaryPiece_Time_Gacha").LeftTime = left;
        game.Step();
        EXPECT_EQ(game.TextOf("TimeTxt"), text);
    }
}

TEST_F(SceneUpdateTest, AFlagRisesAFullPeriodAfterItWasLowered) {
    StartVeteran();
    bool& mayWatch = Play().sceneUpdate->isPossibleWatchAds;
    EXPECT_TRUE(mayWatch);
    game.Wait(10);
    mayWatch = false;
    // Counted from the start of the game, the period would be over by now.
    game.Wait(29.9);
    EXPECT_FALSE(mayWatch);
    game.Wait(0.2);
    EXPECT_TRUE(mayWatch);
}

}  // namespace
