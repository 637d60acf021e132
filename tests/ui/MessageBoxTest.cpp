/*
 * Drives the shared message box through a plain announcement, a rebirth question and a dismantling
 * question, checking what stays on screen and what the player's data holds afterwards.
 */
#include "support/GameTest.h"
#include "ui/AnnounceBoxUi.h"

namespace {

class MessageBoxTest : public GameTest {
protected:
    void SetUp() override { StartVeteran({{"CurrentStage", 5}, {"HighestStage", 150}}); }
    static AnnounceBoxUi& Box() { return *Ui().announceBoxUi; }
};

TEST_F(MessageBoxTest, ANewMessageReplacesTheOldOneWholeAndBlocksTheScreen) {
    // Fills the box with a rebirth question first, so that a warning or listener left behind would
    // show below.
    Box().SetRebirth();
    Box().ShowAnnounceBoxUi("@n, @n", 12345);
    EXPECT_EQ(game.TextOf("AnnounceTxt"), "12.35K, 12.35K");
    EXPECT_EQ(Box().RebirthWarnTxt->Get(), "");
    EXPECT_TRUE(Box().OkB->onClick.IsEmpty());
    EXPECT_THROW(game.Click("HeroB"), drive::Failure);
    Run(R"(absent RebonObj
           absent OkB
           click CheckB
           absent AnnounceBoxUi)");
}

TEST_F(MessageBoxTest, ARebirthsRefusalOutlastsTheYesButton) {
    // With no time left to wait, the refusal comes from the stage: 5 is below 100, although the
    // highest is 150.
    Player().RebirthTimeLeft = -1;
    Box().SetRebirth();
    Run(R"(click OkB
           expect AnnounceTxt 100 스테이지 이상
           click CheckB)");
    EXPECT_EQ(Player().Rebirth, 0);
}

TEST_F(MessageBoxTest, DismantlesOnlyOnYesAndForTheAmountItNamed) {
    Play().EquipDic["k"] = {.Num = 0, .Lv = 7, .isEquip = EquipData::IsEquip::N};
    const double amount = Dravik_Weapon::At(0).RestorationToPoint * 7;
    Box().SetDivideEquip("k");
    game.Expect("AnnounceTxt", ChangeMoney(amount));
    Run("click NoB\nabsent AnnounceBoxUi");
    EXPECT_TRUE(Play().EquipDic.contains("k"));

    Box().SetDivideEquip("k");
    Run("click OkB\nexpect AnnounceTxt 획득");
    EXPECT_EQ(Player().EquipPoint, amount);

    // The item went with the second question, so its key opens no box.
    Box().SetDivideEquip("k");
    EXPECT_FALSE(game.IsShown("AnnounceBoxUi"));
}

}  // namespace
