/*
 * Clicks through the quest, achievement and shop panels of a running test game and compares what
 * they show with the live player data and the save. The tests fix the table rows and player values
 * they depend on, start the game with StartVeteran(), and set progress directly on Play() before a
 * panel is opened; the opening click brings the change onto the screen. References to rows are
 * held over several openings, so the panels must go on using the same row objects.
 */
#include "data/DesignData.h"
#include "screens/menus/AchivementP.h"
#include "screens/menus/QuestP.h"
#include "screens/menus/ShopP.h"
#include "support/GameTest.h"

namespace {

// The tests set the numbers that they rely on, so that tuning the tables leaves them alone.
class QuestTest : public GameTest {
protected:
    void StartWithQuest(const char* rewardKind) {
        data::EditTable<Dravik_Quest>([&](auto& rows) {
            rows[0].GoalValue = 10;
            rows[0].RewardKind = rewardKind;
            rows[0].RewardValue = 50;
            rows[0].Available = 1;
        });
        StartVeteran();
    }

    MyQuestUi& OpenQuestAt(double progress) {
        Play().QuestDataList[0].ProgressValue = progress;
        game.Click("QuestB");
        return *Ui().questP->QuestList[0];
    }

    MyAchivementUi& OpenAchievementAt(int num, double goal, double progress) {
        Play().AchivementDataList[num].CurrentSuccessValue = goal;
        Play().AchivementDataList[num].CurrentAchiveProgress = progress;
        Run("click QuestB\nclick AchivementB");
        return *Ui().achivementP->AchivementUiList[num];
    }
};

TEST_F(QuestTest, AQuestPaysOnceAndIsSavedWithItsReward) {
    StartWithQuest("EquipPoint+Coin");
    MyQuestUi& row = OpenQuestAt(4);
    EXPECT_EQ(row.ProgressTxt->Get(), "4 / 10");
    // At 4 of 10 the reward cannot be claimed, and the driver answers a click on such a button by
    // throwing.
    EXPECT_THROW(game.Click(row.GetRewardB->node()), drive::Failure);

    OpenQuestAt(12);
    EXPECT_EQ(row.ProgressTxt->Get(), "10 / 10");
    EXPECT_EQ(row.node().Parent(), Ui().questP->DailyDoingQuestListTr);
    // A copy from before the click, because the claim changes the live player.
    const PlayerData before = Player();
    game.Click(row.GetRewardB->node());
    game.Expect("AnnounceBoxUi", "코인\n50획득!");
    EXPECT_EQ(row.node().Parent(), Ui().questP->DailyFinishQuestListTr);
    EXPECT_EQ(game.Saved("QuestDataList")[0]["isFinish"], 1);
    // "EquipPoint+Coin" pays the whole RewardValue in both currencies, 50 and 50, rather than
    // sharing it out between them.
    EXPECT_EQ(game.Saved("PlayerData")["EquipPoint"], before.EquipPoint + 50);
    EXPECT_EQ(game.Saved("PlayerData")["Gold"], before.Gold + 50);

    Run("restart\nsignin");
    // Progress far past the goal must not open the reward again: that it was claimed has to come
    // back from the save.
    EXPECT_FALSE(OpenQuestAt(1e9).GetRewardB->IsInteractable());
}

TEST_F(QuestTest, UnavailableQuestsStayHiddenThroughScrolling) {
    data::EditTable<Dravik_Quest>([](auto& rows) { rows[1].Available = 0; });
    StartVeteran();
    Run("click QuestB\ndrag DailyQuestP 0 -400\nwait 1");
    EXPECT_FALSE(Ui().questP->QuestList[1]->node().IsShown());
}

TEST_F(QuestTest, AnAchievementShowsTheGoalThatIsTestedAndRaisesItWhenClaimed) {
    data::EditTable<Dravik_Achivement>([](auto& rows) {
        rows[3].AchivementName_Kor = "[@n]개";
        rows[3].NextSuccessValue = 10;
        rows[3].RewardKind = "FreeCash";
        rows[3].RewardValue = 7;
        rows[3].Available = 1;
    });
    StartVeteran({{"Cash", 0}});

    MyAchivementUi& row = OpenAchievementAt(3, 1'000'000, 999);
    // 999 / 1,000,000 is 0.000999, which lies within the tolerance around 0.001.
    EXPECT_NEAR(row.ProgressSlider->Value(), 0.001, 0.0001);
    EXPECT_FALSE(row.GetB->IsInteractable());

    OpenAchievementAt(3, 10, 35);
    EXPECT_EQ(row.AchivementNameTxt->Get(), "10개");
    EXPECT_EQ(row.CurrentProgressTxt->Get(), "35 / 10");
    EXPECT_EQ(row.node().SiblingIndex(), 0);
    game.Click(row.GetB->node());
    // NextSuccessValue works as a factor here: the goal goes from 10 to 10 * 10 = 100, where
    // adding would give 20. The surplus of 35 over 10 is not carried over.
    EXPECT_EQ(row.CurrentProgressTxt->Get(), "0 / 100");
    EXPECT_FALSE(row.GetB->IsInteractable());
    Run("expect-saved PlayerData/Cash 7");
    EXPECT_EQ(game.Saved("AchiveDataList")[3]["CurrentSuccessValue"], 100);
}

TEST_F(QuestTest, TheGradeAchievementEndsAfterTheLastGrade) {
    data::EditTable<Dravik_Achivement>([](auto& rows) { rows[1].NextSuccessValue = rows[1].Available = 1; });
    StartVeteran();
    // Goal 0 with progress 0 would pass a plain comparison of progress with goal, yet it must not
    // be claimable.
    EXPECT_FALSE(OpenAchievementAt(1, 0, 0).GetB->IsInteractable());

    MyAchivementUi& row = OpenAchievementAt(1, 5, 1);
    EXPECT_EQ(row.AchivementNameTxt->Get(), "장비 LR등급 획득");
    // Goal 5 is the last grade. Claiming it leaves the row with its plain name and a finished
    // button, and a goal of 6 stays closed although progress is 1.
    game.Click(row.GetB->node());
    EXPECT_EQ(row.AchivementNameTxt->Get(), "장비부자");
    EXPECT_EQ(row.GetBTxt->Get(), "완료");
    EXPECT_FALSE(OpenAchievementAt(1, 6, 1).GetB->IsInteractable());
}

using ShopPanelTest = GameTest;

TEST_F(ShopPanelTest, VipClimbsAsFarAsTheExperienceAndTheTableAllow) {
    StartVeteran({{"CurrentVipExp", Dravik_Vip::At(1).MaxExp}});
    Run("click ShopB\nexpect CurrentVipLvTxt VIP 2\nexpect-saved PlayerData/VipLv 2");

    // Far more experience than the table asks for: the climb has to stop at the last row, whose
    // index is one less than the count.
    Player().CurrentVipExp = 1e300;
    game.Click("ShopB");
    EXPECT_EQ(Player().VipLv, Dravik_Vip::CountEntities() - 1);
}

TEST_F(ShopPanelTest, EveryPageOpensAndTheShopComesBackOnTheDiamonds) {
    // Without tickets the refresh at the end of the script is refused, which is the announcement
    // it expects.
    StartVeteran({{"RefreshTicket", 0}});
    Run(R"(click ShopB
           expect PointCashShopP
           click ShopP/OnClickPackageP
           expect PackageP
           click ShopP/OnClickArtifactP
           expect ArtifactCash10BoxTr/ItemBoxUi/CountTxt x10+1
           absent ArtifactCoinBoxTr
           click ShopP/OnClickMercenaryP
           click ShopP/OnClickEquipP
           click ShopP/OnClickBuffCardP
           click ShopP/OnClickPetP
           expect PetRulletP
           click OnClickOffShopP
           click ShopB
           expect PointCashShopP
           click ShopP/OnClickRuneP
           click OnClickRefreshRuneCash
           expect AnnounceBoxUi 새로고침권 부족)");
}

}  // namespace
