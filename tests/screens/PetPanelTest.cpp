/*
 * Checks the pet panel: buying with pieces, wearing one pet at a time, and levelling for points.
 * Each test begins with the panel open, and BuyAndWear takes a pet from no pieces to the field.
 * Results are read from the cards, the hero's attack and the save, partly after a restart.
 */
#include "screens/CollectionTest.h"
#include "screens/menus/PetP.h"

namespace {

class PetPanelTest : public CollectionTest {
protected:
    void SetUp() override {
        StartRich();
        Open();
    }

    void Open() { Run("click HeroB\nclick OnClickPetSummary"); }
    static MyPetUi& Card(int num) { return *Ui().petP->MypetUiList.at(num); }

    void BuyAndWear(int num) {
        // Exactly enough pieces to buy. Buying does not use them up: the count is the same after a
        // restart. The pet must be bought before it can be worn.
        Play().petDataList[num].Piece = Dravik_Pet::At(num).MergeCount;
        game.Click(Card(num).BuyB->node());
        game.Click(Card(num).EquipB->node());
    }

    // Returns all pets on show, so that a test can prove there is just the one.
    static std::vector<int> PetsOnField() {
        std::vector<int> shown;
        for (int num = 0; num < Dravik_Pet::CountEntities(); ++num) {
            if (Play().PetOriginalPrefabList[num]->IsShown()) shown.push_back(num);
        }
        return shown;
    }
};

TEST_F(PetPanelTest, OpensWithThePetChest) {
    game.Click(Card(0).BuyB->node());
    Dismiss("해당 펫조각이 부족합니당");
    Draw();
    // Which pet the draw gives is not known beforehand, so it is found by its single piece.
    const auto drawn = std::ranges::find(Play().petDataList, 1, &PetData::Piece);
    ASSERT_NE(drawn, Play().petDataList.end());
    EXPECT_THAT(Card(drawn - Play().petDataList.begin()).PetBuyBTxt->Get(), testing::StartsWith("1/"));
    Run("click PetP/Data_Close_Button\nabsent PetP\nabsent ChestBoxEntity");
}

TEST_F(PetPanelTest, OnePetIsWornAndIsBackAfterARestart) {
    const double bare = Play().TotalHeroAtk;
    BuyAndWear(0);
    // Wearing 3 takes 0 off the field, and 0 stays owned in the equipable list.
    BuyAndWear(3);
    const double damage = Play().TotalHeroAtk;
    EXPECT_GT(damage, bare);
    EXPECT_THAT(PetsOnField(), testing::ElementsAre(3));

    Restart();
    EXPECT_THAT(PetsOnField(), testing::ElementsAre(3));
    EXPECT_EQ(Play().CurrentPet, Play().PetOriginalPrefabList[3]);
    EXPECT_EQ(Play().TotalHeroAtk, damage);
    EXPECT_EQ(Play().petDataList[3].Piece, Dravik_Pet::At(3).MergeCount);
    Open();
    game.Expect("PetEquipedTr/PetnameTxt", Dravik_Pet::At(3).Name_Kor);
    game.Expect("PetEquipableTr/PetnameTxt", Dravik_Pet::At(0).Name_Kor);
}

TEST_F(PetPanelTest, LevelNeedsTheWholeCostAndTakesItsWholePart) {
    // This rate is what makes the card read 0.5 at level 2.
    data::EditTable<Dravik_Pet>([](auto& rows) { rows[0].HeroTouchDmgRate = 250000; });
    data::SetTuning("Pet_Upgrade_Need_Point", 23);
    BuyAndWear(0);
    // Covers the whole part of the price, 5, but not all of 5.75, so it is refused. The message
    // rounds up to 6.
    Player().PetPoint = 5.5;
    game.Click("PetP/UpgradeB");
    DismissMessage("Msg_NotEnough_Point", 6);  // 5.75 points, of which 5 were not enough

    const double damage = Play().TotalHeroAtk;
    // Exactly the price: the level takes 5 and leaves 0.75.
    Player().PetPoint = 5.75;
    Run(R"(click PetP/UpgradeB
           expect PetEquipedTr/PetDpsTxt DPS x 0.5
           expect-saved PlayerData/PetPoint 0.75
           expect-saved PetDataList/0/PetLv 2)");
    EXPECT_GT(Play().TotalHeroAtk, damage);

    Play().petDataList[0].PetLv = 299;
    Player().PetPoint = 1e9;
    // The first click reaches 300, the second is refused by the cap.
    game.Click("PetP/UpgradeB", 2);
    DismissMessage("Msg_MaxLimit");
    EXPECT_EQ(Play().petDataList[0].PetLv, 300);
    EXPECT_EQ(Card(0).PetUpgradeLvTxt->Get(), "300");
    ExpectCapInsteadOfPrice(*Card(0).petUpgradeCoinTxt);
}

}  // namespace
