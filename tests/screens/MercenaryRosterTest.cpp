/*
 * Drives the mercenary panel, the siege weapon and the shared upgrade button, and checks each
 * outcome in the widgets, the live records and the save. A test writes pieces, levels or balances
 * straight into the running game, presses a button, then dismisses the refusal popup or reads what
 * was paid. Levels and balances are placed just below a limit, so that one more press crosses it.
 */
#include <cmath>

#include "screens/CollectionTest.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/hero/UpgradeButtonComponent.h"

namespace {

class MercenaryRosterTest : public CollectionTest {
protected:
    static MyMercenaryEntity& Row(int num) { return *Ui().mercenaryP->MercenaryEntityList.at(num); }
    static MercenaryData& Record(int num) { return Play().MercenaryDataList.at(num); }

    // Gold and points that the next level of the first mercenary costs.
    static std::pair<double, double> Cost() {
        // Both prices follow the record's present level, so a test sets Lv first and asks
        // afterwards.
        return {Calculator().MercenaryLvUpgradeCost(0), Calculator().MercenaryLvUpPointCost(0)};
    }

    // Withdrawn, it earns no gold while the test counts.
    void OpenFirstWithdrawn() {
        StoreMercenaries(1);
        StartRich();
        game.Wait(3);
        Ui().mercenaryP->OnClickMercenaryUnEquipB(0);
        Run("click mercenaryB\nclick EquipItemB");
    }
};

TEST_F(MercenaryRosterTest, HiringSpendsPiecesDeploysAndLasts) {
    StartRich();
    // Number 5 gets three pieces more than hiring takes, and these must still be there after the
    // restart. Number 1 gets none and is refused.
    Record(2).Piece = Dravik_Mercenary::At(2).MergeCount;
    Record(5).Piece = Dravik_Mercenary::At(5).MergeCount + 3;
    Run("click mercenaryB\nexpect NoneHiredNote\nclick mercenaryB\nclick NotEquipListB");
    ASSERT_EQ(Ui().mercenaryP->EquipMercenaryTr->ChildCount(), Dravik_Mercenary::CountEntities());
    // The rows that can be hired come first, the higher number on top: 5, then 2.
    EXPECT_EQ(Row(5).node().SiblingIndex(), 0);
    EXPECT_EQ(Row(2).node().SiblingIndex(), 1);

    game.Click(Row(1).NotYetB->node());
    Dismiss("조각이 부족합니다");
    EXPECT_FALSE(Record(1).IsHired());

    game.Click(Row(5).BuyB->node());
    EXPECT_TRUE(Play().MercenaryObjList[5]->IsShown());
    EXPECT_FALSE(Row(5).node().IsShown());
    game.Expect("EquipListTxt", "모집중 용병");
    game.Expect("GetMercenaryTxt", "전투 참여 용병(1)");
    EXPECT_EQ(game.Saved("QuestDataList")[18]["ProgressValue"], 1);

    Restart();
    EXPECT_EQ(Record(5).Piece, 3);
    EXPECT_TRUE(Record(5).IsHired() && Record(5).IsPlaced());
    Run("click mercenaryB");
    game.Expect("MyMercenary/NameTxt", Dravik_Mercenary::At(5).Name_Kor);
}

TEST_F(MercenaryRosterTest, LevelUpChecksLimitThenGoldThenPoints) {
    OpenFirstWithdrawn();
    // One below the cap of 300, so a single paid level reaches it and the next press is refused.
    Record(0).Lv = 299;
    const auto [gold, points] = Cost();
    // With both balances empty the gold message must win. With gold alone the points are missed,
    // and the gold must stay untouched, because nothing is taken before both checks pass.
    Player().Gold = Player().MercenaryPoint = 0;
    game.Click("MercenaryLvUpB");
    DismissMessage("Msg_NotEnough_Coin", gold);

    Player().Gold = gold;
    game.Click("MercenaryLvUpB");
    DismissMessage("Msg_NotEnough_Point", std::ceil(points));
    EXPECT_EQ(Player().Gold, gold);

    Player().MercenaryPoint = points;
    Run("click MercenaryLvUpB\nexpect MercenaryLvTxt 300\nexpect-saved MercenaryDataList/0/Lv 300");
    EXPECT_EQ(game.Saved("PlayerData")["Gold"], 0);
    // Points are charged by their whole part, so a balance equal to the price keeps the price's
    // fraction: 5.75 would leave 0.75. Gold is charged in full and ends at 0.
    EXPECT_EQ(game.Saved("PlayerData")["MercenaryPoint"], points - std::trunc(points));
    // The last level takes its price away from the popup and from the row.
    ExpectCapInsteadOfPrice(*Ui().mercenaryItemInfoP->MercenaryLvUpCostTxt);
    ExpectCapInsteadOfPrice(*Row(0).UpgradeCoinTxt);

    game.Click("MercenaryLvUpB");
    DismissMessage("Msg_MaxLimit");
}

TEST_F(MercenaryRosterTest, HeldButtonRepeatsAfterASecondAndStopsOnRelease) {
    OpenFirstWithdrawn();
    // So much that neither balance can end the repeats; only the release does.
    Player().Gold = Player().MercenaryPoint = 1e30;
    Run("hold MercenaryLvUpB 0.8\nwait 2");
    EXPECT_EQ(Record(0).Lv, 2);
    // One level is what a short hold gives, and four more come in the 0.38 seconds past the first
    // second. The wait shows that none follow the release.
    Run("hold MercenaryLvUpB 1.38\nwait 2");
    EXPECT_EQ(Record(0).Lv, 2 + 4 + 1);
}

TEST_F(MercenaryRosterTest, SiegeLevelOpensSlotsAndIsStoredWithItsPrice) {
    // Stored before the start, so the game loads level 19 with one slot open; level 20 opens the
    // second.
    game.Store("SiegeWeaponData", {{"Lv", 19}});
    StartRich();
    const double cost = Calculator().SiegeWeaponLvUpgradeCost();
    Run("click mercenaryB\nexpect SiegeWeaponSlotInfoTxt 용병슬롯 1개 오픈\nclick OnClickUpgradeSiegeWeapon");
    DismissMessage("Msg_NotEnough_Coin", cost);

    Player().Gold = cost + 7;
    Run(R"(click OnClickUpgradeSiegeWeapon
           expect SiegeWeaponSlotInfoTxt 용병슬롯 2개 오픈
           expect SiegeWeaponButtonLvInfoTxt Lv.20>21
           expect-saved SiegeWeaponData/Lv 20)");
    // Adding 7 to the cost and taking the cost away again can leave a rounding error in a double.
    EXPECT_NEAR(game.Saved("PlayerData")["Gold"].get<double>(), 7, 1e-3);
    // Asked again at level 20, this is the price of the next level and no longer the `cost` just
    // paid.
    EXPECT_EQ(Play().AchivementDataList[14].CurrentAchiveProgress, Calculator().SiegeWeaponLvUpgradeCost());

    SiegeRecord().Lv = 999;
    Player().Gold = 1e300;
    // The first click goes from 999 to 1000, the second meets the cap. The gold is ample, so only
    // the cap can refuse.
    game.Click("OnClickUpgradeSiegeWeapon", 2);
    DismissMessage("Msg_MaxLimit");
    EXPECT_EQ(SiegeRecord().Lv, 1000);
    // The cap offers no next level and no price.
    EXPECT_EQ(Ui().mercenaryP->SiegeWeaponButtonLvInfoTxt->Get(), "Lv.1000");
    ExpectCapInsteadOfPrice(*Ui().mercenaryP->SiegeWeaponLvUpNeedCoinTxt);
}

TEST_F(MercenaryRosterTest, CostWidgetPaysAllCostsOrNone) {
    StartRich({{"Gold", 100}, {"MercenaryPoint", 5}});
    auto& widget = NewNode().Add<UpgradeButtonComponent>();
    widget.UpgradeWho = "Mercenary";
    widget.NeedCostTxts = {&NewNode().Add<Text>(), &NewNode().Add<Text>()};
    std::vector<double> have{100, 5};

    // The 40 is affordable but 6 of 5 is not, so the level stays 3. The next call ends at exactly
    // 60 and 0, which shows that the refused one took no 40.
    EXPECT_EQ(widget.TryUpgrade(std::vector<double>{40, 6}, have, 3), 3);
    Dismiss("재화부족");
    EXPECT_EQ(widget.TryUpgrade(std::vector<double>{40, 5}, have, 3), 4);
    EXPECT_THAT(have, testing::ElementsAre(60, 0));
    // The payment reaches the player's own balance too, not just the vector handed in.
    EXPECT_EQ(Player().Gold, 60);
}

}  // namespace
