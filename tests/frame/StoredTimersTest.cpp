/*
 * Checks that the waits for chests and for a rebirth go on across restarts, slow answers, outages
 * and a clock set back. The fixture starts a wait by setting the seconds left in memory and then
 * having DataManager save it. After a restart and a sign-in the tests read the seconds left again
 * and compare them with the full wait less the time spent closed.
 */
#include "frame/DataManager.h"
#include "frame/LoginTimeChecker.h"
#include "frame/SceneUpdate.h"
#include "support/GameTest.h"

namespace {

const std::string kChest = "Rune_Time_Gacha";
constexpr double kSlack = 8;  // the seconds that signing in takes

class StoredTimersTest : public GameTest {
protected:
    // A reference into the live dictionary, so a test can also set the wait; at throws when the
    // chest has no entry.
    static float& ChestLeft() { return Play().TimeChestBoxDataDic.at(kChest).LeftTime; }
    // The table counts in milliseconds, LeftTime in seconds: 3600000 gives 3600.
    static float ChestWait() { return Dravik_ChestBox::AtKey(kChest).StartTimeLeft / 1000; }

    void StartWithReadyChest() {
        // Stored before the start, which reads it. This finish has already passed, so the time
        // left must be 0 and not negative.
        game.Store(kChest, "2027-03-09T10:00:00");
        StartVeteran();
        ASSERT_EQ(ChestLeft(), 0);
    }

    static void BeginWaits() {
        ChestLeft() = ChestWait();
        World().dataManager->SaveNewChestBoxTimeEach(kChest);
        BeginRebirthWait();
    }

    static void BeginRebirthWait() {
        Player().RebirthTimeLeft = PlayerData::FullRebirthWait();
        World().dataManager->SaveNewRebirthTime();
    }
};

TEST_F(StoredTimersTest, ChestsWaitFromTheFirstStartAndGoOnWhileTheGameIsClosed) {
    StartVeteran();
    EXPECT_EQ(Play().TimeChestBoxDataDic.size(), 10u);
    EXPECT_NEAR(ChestLeft(), ChestWait(), 1);
    EXPECT_LE(Player().RebirthTimeLeft, 0);

    Run("restart 600\nsignin");
    EXPECT_NEAR(ChestLeft(), ChestWait() - 600, kSlack);
    Run("restart 86400\nsignin");
    EXPECT_EQ(ChestLeft(), 0);
}

TEST_F(StoredTimersTest, ACheckThatOvertakesARenewalKeepsTheWaitAndSoDoesAnAdInBetween) {
    StartWithReadyChest();
    // The renewals go out with a latency of five seconds and the checks after them with none, so
    // the checks are answered first, while the old finishes still stand. They must not end the new
    // waits.
    Run("latency 5");
    BeginWaits();
    Run("latency 0");
    Play().loginTimeChecker->StartTimeCheck(kChest);
    Play().loginTimeChecker->StartTimeCheckForRebirth();
    game.Wait(1);
    EXPECT_NEAR(ChestLeft(), ChestWait(), 2);
    EXPECT_NEAR(Player().RebirthTimeLeft, PlayerData::FullRebirthWait(), 2);

    World().dataManager->SaveChestBoxAdsReduceTime(kChest, -900);
    // Gives the slow renewals time to arrive, so the next check shows the renewed finish less the
    // ad's 900 seconds.
    game.Wait(5);
    Play().loginTimeChecker->StartTimeCheck(kChest);
    game.Wait(0.1);
    EXPECT_NEAR(ChestLeft(), ChestWait() - 900, kSlack);
}

TEST_F(StoredTimersTest, NeitherAnOutageNorAKillSkipsAWait) {
    StartWithReadyChest();
    for (const char* trouble : {"outage on", "latency 10"}) {
        Run("wait 30");
        Run(trouble);
        BeginWaits();
        Run("wait 1\nrestart 100\nsignin");
        EXPECT_NEAR(ChestLeft(), ChestWait() - 100, kSlack) << trouble;
        EXPECT_NEAR(Player().RebirthTimeLeft, PlayerData::FullRebirthWait() - 100, kSlack) << trouble;
    }
}

TEST_F(StoredTimersTest, WaitsBegunWhileTheClockStoodAheadCountFromNowOnceItIsSetBack) {
    StartWithReadyChest();
    BeginWaits();
    game.Wait(1);
    // The finishes were saved in 2027. Taken as they are, they would now lie many months ahead
    // instead of one full wait.
    game.RestartAt(base::DateTime(2026, 5, 1, 10));
    game.SignIn();
    EXPECT_NEAR(ChestLeft(), ChestWait(), kSlack);
    EXPECT_NEAR(Player().RebirthTimeLeft, PlayerData::FullRebirthWait(), kSlack);
    // The save now holds the finishes that count from the clock as it stands.
    Run("restart 120\nsignin");
    EXPECT_NEAR(ChestLeft(), ChestWait() - 120, kSlack);
    EXPECT_NEAR(Player().RebirthTimeLeft, PlayerData::FullRebirthWait() - 120, kSlack);
    Run("restart 86400\nsignin");
    EXPECT_EQ(ChestLeft(), 0);
    EXPECT_LE(Player().RebirthTimeLeft, 0);
}

TEST_F(StoredTimersTest, WithoutAnyServerTimeTheGamePlaysOnAndARebirthStillWaits) {
    StartVeteran();
    // The outage begins once the loading shows its bar, so the player is signed in but the game
    // gets no server time.
    Run("restart\nclick GoogleLoginB\nuntil progressBar\noutage on\nuntil GoldTxt\nwait 1");
    EXPECT_TRUE(Play().TimeChestBoxDataDic.empty());
    EXPECT_FALSE(Play().sceneUpdate->isReadyCheckTime);
    // The dictionary is empty here, so both calls have to cope with a chest that has no entry.
    World().dataManager->SaveNewChestBoxTimeEach(kChest);
    World().dataManager->SaveChestBoxAdsReduceTime(kChest, -900);

    BeginRebirthWait();
    Run("wait 1\nrestart\nsignin");
    EXPECT_NEAR(Player().RebirthTimeLeft, PlayerData::FullRebirthWait(), kSlack);
    Run("restart 86400\nsignin");
    EXPECT_LE(Player().RebirthTimeLeft, 0);
}

}  // namespace
