/*
 * Drives the developer panel through a running game and checks what it grants, saves and draws.
 * The fixture starts the game as a developer with the panel's button already clicked, so its tests
 * go straight to the panel's controls. Results are read from the live player data, from the save
 * files or from the scene.
 */
#include "devtools/SimulationTest.h"
#include "support/GameTest.h"

namespace {

class DeveloperPanelTest : public GameTest {
protected:
    DeveloperPanelTest() : GameTest({.isDeveloper = true}) {
        base::SetLogEnabled(false);
        StoreMercenaries(2);
        StartVeteran();
        game.Click("DeveloperB");
    }
};

// This uses GameTest itself, without the developer option, so the panel's objects must be absent
// and not just hidden.
TEST_F(GameTest, PlayersGetNoDeveloperPanel) {
    StartVeteran();
    for (const char* name : {"DeveloperB", "SimulationTest", "DebugObj", "RulletEquipInfo"}) {
        EXPECT_FALSE(Engine::Current().Root().Find(name)) << name;
    }
}

TEST_F(DeveloperPanelTest, GrantsEachPieceAndRuneOnceWithItsOwnRowAndGrade) {
    // Clicking twice shows that a second grant adds no duplicates, and the restart makes the
    // checks read lists that went through the save.
    Run("click OnClickGetAllEquip 2\nclick OnClickGetAllRune 2\nrestart\nsignin");
    // The sizes are asserted because the loops below use each row's Index as a position in these
    // lists.
    ASSERT_EQ(std::ssize(Play().EquipList), Dravik_Weapon::CountEntities());
    ASSERT_EQ(std::ssize(Play().MyRuneList), Dravik_Rune::CountEntities());
    for (const Dravik_Weapon& row : Dravik_Weapon::All()) {
        EXPECT_EQ(Play().EquipList[row.Index].Num, row.Index);
        EXPECT_EQ(static_cast<int>(Play().EquipList[row.Index].grade), row.Grade);
    }
    for (const Dravik_Rune& row : Dravik_Rune::All()) {
        EXPECT_EQ(Play().MyRuneList[row.Index].idNum, row.Index);
        EXPECT_EQ(static_cast<int>(Play().MyRuneList[row.Index].classType), row.Grade);
    }
}

TEST_F(DeveloperPanelTest, DeveloperSaveLeavesTheGamesListsWhole) {
    Run("click SimulationTest/BuffCardRulletB\nclick SimulationTest/Save");
    // The panel saves to a folder of its own inside the game's data folder, under the same
    // password. Its two mercenaries must not replace the game's list, which has one entry for each
    // table row.
    const storage::SaveFile own(folder.Path() / SimulationTest::kSaveFolder,
                                game.Game().GetHost().settings.savePassword);
    EXPECT_EQ(own.Load("MercenaryDataList")->size(), 2u);
    EXPECT_EQ(own.Load("BuffCardDataList")->size(), 1u);
    EXPECT_EQ(std::ssize(game.Saved("MercenaryDataList")), Dravik_Mercenary::CountEntities());
}

TEST_F(DeveloperPanelTest, TextProbeMarksALetterOnlyWithinTheText) {
    const auto probe = [&](const char* digit) {
        Run(fmt::format("type charIndex {}\nclick OnClickXUiObj\nclick PrintPos\nclick DeveloperB", digit));
        return Engine::Current().SceneRoot().Find("point");
    };
    game.Click("OnclickDebug");
    // Letters count from 1 here: index 0 leaves no point, and index 1 must land in the left half
    // of the label.
    EXPECT_FALSE(probe("0"));
    const Node* point = probe("1");
    ASSERT_TRUE(point && point->Find("ray"));
    const Rect label = game.Find("textComp").WorldRect();
    EXPECT_TRUE(label.Contains(point->WorldPosition()) && point->WorldPosition().x < label.Centre().x);
    game.Wait(50);
    EXPECT_FALSE(point->Find("ray"));
}

}  // namespace
