/*
 * Starts games on prepared saves and checks how the chain of migrations brings them up to a given
 * mark. Scripts write the old data before sign-in, the results are read from the saved data and
 * the live game, and a restart shows whether a migration repeats itself.
 */
#include "frame/PatchChecker.h"
#include "support/GameTest.h"

namespace {

using MigrationTest = GameTest;

TEST_F(MigrationTest, ANewPlayerWhoLeavesAtOnceStillGetsTheTutorial) {
    Run("signin\nrestart\nexpect-saved NextVersion 0.56\nexpect-saved PlayerData/TutorialProgress 10");
    Run("signin\nexpect TutorialP");
    EXPECT_EQ(Player().CurrentStage, 1);
}

TEST_F(MigrationTest, AnOldSaveKeepsItsProgressAndMovesItsItemsOnce) {
    StoreMercenaries(1);
    Run(R"(store PlayerData {"TutorialProgress": 71, "CurrentStage": 85, "HighestStage": 90, "isBossFail": true}
        store RebirthTimeDt "2027-03-10T10:10:00"
        store HeroData {"Lv": 9, "MyWeapon": 0, "MyWeaponListIndex": 0, "MyRune": 1, "MyruneListIndex": 0, "MyPet": 0}
        store EquipDataList [{"Num": 0, "Lv": 4, "isEquip": 0}, {"Num": 0, "Lv": 2, "isEquip": 1}]
        store RuneDataList [{"idNum": 1, "Lv": 1, "isEquip": 0}]
        store PetDataList [{"isBuy": 1, "isEquip": 1}]
        signin
        expect BossChallengeB
        expect-saved NextVersion 0.56
        expect-saved PlayerData/CurrentStage 85
        expect-saved PlayerData/TutorialProgress 71
        expect-saved MercenaryDataList/0/isEquip 1
        expect-saved PetDataList/0/isEquip 0
        expect-saved EquipDataList/0/isEquip 1
        expect-saved HeroData/MyWeaponListIndex -1)");
    // Ten minutes from a game clock at about 10:00 to the stored 10:10; the tolerance covers the
    // time that passes during the script.
    EXPECT_NEAR(Player().RebirthTimeLeft, 600, 10);
    EXPECT_FALSE(Play().PetOriginalPrefabList[0]->IsActive());

    Run("restart\nsignin");
    EXPECT_EQ(Play().EquipDic.size(), 2u);
    EXPECT_EQ(Play().RuneDic.size(), 1u);
    EXPECT_EQ(HeroRecord().Lv, 9);
}

TEST_F(MigrationTest, TheChainRunsAsFarAsTheVersionAllows) {
    StartVeteran({{"CurrentStage", 55}});
    const struct {
        float mark, version, markAfter;
        int stageAfter;
    } cases[] = {{0.56f, 9, 0.56f, 55},
                 {0.45f, 0.44f, 0.45f, 55},
                 {0.46f, 0.48f, 0.49f, 55},
                 {0.45f, 0.5f, 0.56f, 55},
                 {0.45f, 0.45f, 0.46f, 1}};
    // The stage is not set back between cases, so the one that resets it to 1 has to come last. A
    // mark above the version, such as 0.45 against 0.44, runs nothing, while 0.46 taken up to 0.48
    // ends at 0.49, past the last step that ran.
    for (const auto& [mark, version, markAfter, stageAfter] : cases) {
        Play().patchChecker->NextVersion = mark;
        Play().patchChecker->MigrateUpTo(version);
        EXPECT_EQ(Play().patchChecker->NextVersion, markAfter) << version;
        EXPECT_EQ(Player().CurrentStage, stageAfter) << version;
    }
}

}  // namespace
