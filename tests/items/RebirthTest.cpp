/*
 * Drives the rebirth boxes by clicks and checks what is saved afterwards, and tests the
 * start-stage rule on its own. The fixture fixes the tuning and a player at stage 251 with 300
 * cash, so the expected numbers follow from those values. Successful rebirths are read from the
 * saved record, refusals from the player in memory.
 */
#include "items/Rebirth.h"

#include "battle/CalculatorSystem.h"
#include "data/DesignData.h"
#include "support/GameTest.h"

namespace {

TEST(RebirthStartStage, IsNeverABossStageOrBelowOne) {
    // 0.5 x 250 gives 125, which stands. 0.5 x 300 gives 150, a boss stage, so one less is used.
    // 0.001 x 500 gives 0.5, which is raised to 1.
    EXPECT_EQ(RebirthStartStage(0.5f, 250), 125);
    EXPECT_EQ(RebirthStartStage(0.5f, 300), 149);
    EXPECT_EQ(RebirthStartStage(0.001f, 500), 1);
}

class RebirthTest : public GameTest {
protected:
    void SetUp() override {
        data::SetTuning("Rebirth_Possible_Stage", 150);
        data::SetTuning("ContentsMax_RebirthCount", 5);
        data::SetTuning("Rebirth_StartStage_Coeff", 0.5f);
        data::SetTuning("Rebirth_Special_StartStage_Coeff", 0.75f);
        data::SetTuning("Rebirth_Special_Cash", 300);
        data::SetTuning("Rebirth_Special_Coeff", 3);
        StartVeteran(
            {{"CurrentStage", 251}, {"HighestStage", 300}, {"Gold", 1e40}, {"Cash", 300}, {"PetPoint", 5}});
        game.Click("HeroB");
    }

    // Fits a first rebirth only, as the count must be 1. The start stage replaces the highest
    // stage too.
    void ExpectStored(int stage, double gold, double petPoints, double cash) {
        const Json stored = game.Saved("PlayerData");
        EXPECT_EQ(stored["Rebirth"], 1);
        EXPECT_EQ(stored["CurrentStage"], stage);
        EXPECT_EQ(stored["HighestStage"], stage);
        EXPECT_EQ(stored["Gold"], gold);
        EXPECT_EQ(stored["PetPoint"], petPoints);
        EXPECT_EQ(stored["Cash"], cash);
    }
};

TEST_F(RebirthTest, TheNormalOneReplacesGoldAndAddsPoints) {
    // Both rewards are read before the click resets the stages. The gold must end as the reward
    // itself, with nothing left of the 1e40, while the points join the 5 already held.
    const double gold = Calculator().HeroRebirthGetCoin();
    const double petPoints = Calculator().heroRebirthGetPetPoint();
    game.Expect("NormalRebirthUi/Data_TimeRebirth_Reward_Text",
                ChangeMoney(petPoints) + "\n" + ChangeMoney(gold) + "\n149");
    Run("click NormalRebirthUi/RebirthButton\nclick AnnounceBoxUi/OkB");
    ExpectStored(149, gold, 5 + petPoints, 300);
}

TEST_F(RebirthTest, TheSpecialOneAsksFirstThenMultipliesAndPreviewsTheNewStage) {
    const double gold = 3 * Calculator().HeroRebirthGetCoin();
    const double petPoints = 3 * Calculator().heroRebirthGetPetPoint();
    Run("click SpeicalRebirthUi/RebirthButton\nclick AnnounceBoxUi/NoB\nabsent AnnounceBoxUi\nexpect-saved "
        "PlayerData/Cash 300");
    Run("click SpeicalRebirthUi/RebirthButton\nexpect AnnounceBoxUi 환생하기\nclick AnnounceBoxUi/OkB");
    ExpectStored(225, gold, 5 + petPoints, 0);
    // The preview now starts from the new highest stage: 0.75 x 225 is 168.75, cut to 168.
    game.Expect("SpeicalRebirthUi/Data_TimeRebirth_Reward_Text", "\n168");
    // The level card counts the rebirths with the boxes beside it.
    Run("click RebirthUi/OffB\nexpect RebirthButtonTxt 환생(1)\nexpect SpeicalRebirthUi 스페셜환생(1)");
}

TEST_F(RebirthTest, RefusalsSayWhyAndChangeNothing) {
    // The first row fails on stage, count and wait at once and gets the stage message, so that
    // check comes first. One cash too few is refused only after the question, a full count before
    // it.
    const struct {
        std::string box;
        int stage, count;
        float wait, cash;
        bool asks;
        const char* message;
    } cases[] = {
        {"NormalRebirthUi", 99, 5, 60, 0, false, "100스테이지 이상이어야 합니다."},
        {"NormalRebirthUi", 251, 1, 60, 0, false, "시간이 더 필요합니다."},
        {"NormalRebirthUi", 251, 5, 0, 0, false, "최대 환생횟수 달성"},
        {"NormalRebirthUi", 121, 0, 60, 0, false, "스테이지 레벨 100 이상"},
        {"SpeicalRebirthUi", 251, 4, 0, 299, true, "300"},
        {"SpeicalRebirthUi", 251, 5, 0, 300, false, "최대 환생횟수 달성"},
    };
    for (const auto& [box, stage, count, wait, cash, asks, message] : cases) {
        Player().CurrentStage = stage;
        Player().Rebirth = count;
        Player().RebirthTimeLeft = wait;
        Player().Cash = cash;
        game.Click(box + "/RebirthButton");
        if (asks) game.Click("AnnounceBoxUi/OkB");
        game.Expect("AnnounceTxt", message);
        game.Click("CheckB");
        EXPECT_EQ(std::tuple(Player().CurrentStage, Player().Rebirth, Player().Cash),
                  std::tuple(stage, count, cash));
    }
}

TEST_F(RebirthTest, AStageLostWhileTheQuestionStandsIsRefused) {
    game.Click("NormalRebirthUi/RebirthButton");
    // One below the 150 needed. The question was asked at stage 251, so OkB has to check the stage
    // anew.
    Player().CurrentStage = 149;
    Run("click AnnounceBoxUi/OkB\nexpect AnnounceTxt 150");
    EXPECT_EQ(Player().Rebirth, 0);
}

}  // namespace
