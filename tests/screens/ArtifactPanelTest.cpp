/*
 * Plays the artifact panel by clicks, from a drawn piece through the merge to the level cap, and
 * checks the cards, the damage and the saved data. SetUp rewrites the artifact table after the
 * game has started but before it opens the panel, so the numbers expected below rest on its
 * values.
 */
#include "screens/CollectionTest.h"
#include "screens/menus/ArtifactP.h"

namespace {

class ArtifactPanelTest : public CollectionTest {
protected:
    void SetUp() override {
        StoreMercenaries(1);
        StartRich();
        // Two pieces make a merge, and each level adds half of the bare damage: 1.5 times at level
        // 1, twice at level 2.
        data::EditTable<Dravik_Artifact>([](auto& rows) {
            for (auto& row : rows) {
                row.MergeCount = 2;
                row.MDpsRate = 500000;
            }
        });
        game.Click("ArtifactB");
    }

    static MyArtifactUi& Card(int num) { return *Ui().artifactP->MyArtifactUiList.at(num); }
};

TEST_F(ArtifactPanelTest, DrawnPieceShowsOnItsCardButIsTooFewToMerge) {
    Draw();
    const auto drawn = std::ranges::find(Play().MyArtifactDataList, 1, &ArtifactData::Piece);
    ASSERT_NE(drawn, Play().MyArtifactDataList.end());
    const int num = static_cast<int>(drawn - Play().MyArtifactDataList.begin());
    EXPECT_EQ(Card(num).PieceTxt->Get(), "1/2");
    EXPECT_THROW(game.Click(Card(num).GetArtifactB->node()), drive::Failure);

    game.Click(Card(num).InfoB->node());
    game.Expect("ArtifactInfoP/ArtifactNameTxt", Dravik_Artifact::At(num).Name_Kor);
    game.Expect("ArtifactInfoP/PieceTxt", "1 / 2");
    Run("click ArtifactInfoP/CloseB\nabsent ArtifactInfoP\nexpect ChestBoxEntity");
}

TEST_F(ArtifactPanelTest, MergeAndLevelsRaiseTheMercenariesAndAreStoredWithTheirPrice) {
    const double bare = Damage();
    // Merging uses up no pieces: 3 stay saved, while the label stops at 2/2.
    Play().MyArtifactDataList[4].Piece = 3;
    game.Click("ArtifactB");
    game.Click(Card(4).GetArtifactB->node());
    Run("expect GetArtifactTr/PieceTxt 2/2\nexpect-saved ArtifactDataList/4/Piece 3");
    EXPECT_DOUBLE_EQ(Damage(), bare * 1.5);

    const double cost = Calculator().ArtifactLvUpgradeCost(4);
    game.Click("ArtifactP/UpgradeB");
    DismissMessage("Msg_NotEnough_Point", cost);
    Player().ArtifactPoint = cost + 10;
    Run("click ArtifactP/UpgradeB\nexpect-saved ArtifactDataList/4/Lv 2");
    // Only the whole part of the price is taken: at a cost of 12.5, a purse of 22.5 keeps 10.5.
    EXPECT_EQ(game.Saved("PlayerData")["ArtifactPoint"], cost + 10 - std::trunc(cost));
    EXPECT_DOUBLE_EQ(Damage(), bare * 2);
    EXPECT_DOUBLE_EQ(Calculator().CacheAllMercenaryDps, bare * 2);

    // The first of the two clicks reaches 300, the second is refused.
    Play().MyArtifactDataList[4].Lv = 299;
    Player().ArtifactPoint = 1e30;
    game.Click("ArtifactP/UpgradeB", 2);
    DismissMessage("Msg_MaxLimit");
    ExpectCapInsteadOfPrice(*Card(4).UpgradeBTxt);

    Restart();
    Run("click ArtifactB\nexpect GetArtifactTr/ArtifactLvTxt Lv.300");
}

}  // namespace
