/*
 * Plays the tutorial tour that follows stage 100 and the earlier step that points at the hero
 * button. The fixture's helpers lead up to the tour and click through it; the tests then check the
 * saved hero, his weapon and the progress, also when the tour is cut short by a restart.
 */
#include "ui/TutorialUi.h"

#include "support/GameTest.h"
#include "ui/TutorialP.h"

namespace {

class TutorialTest : public GameTest {
protected:
    void PassStage100() {
        // Progress 70 with both stages at 100 leaves one stage to clear before the tour speaks up.
        StoreMercenaries(42, 1000);
        StartVeteran({{"TutorialProgress", 70}, {"CurrentStage", 100}, {"HighestStage", 100}, {"Gold", 1e6}});
        Run("until SpeakTxt 100 스테이지");
    }

    void TakeTheTour() {
        Run(R"(click NextB 3
               click CharInfoB
               click TutorialUi/LvUpB
               click NextB
               wait 1.2
               click BossRewardUi/OkB
               click TutorialUi/EquipB
               click WeaponB
               click NextB
               click EquipEquipmentB
               click Xb
               absent TutorialP
               absent HeroP
               expect-saved PlayerData/TutorialProgress 71)");
    }
};

TEST_F(TutorialTest, TheTourLevelsTheHeroAndArmsHim) {
    PassStage100();
    TakeTheTour();
    // The gift is the only item, hence index 0, and an isEquip of 0 marks it as worn.
    Run(R"(expect-saved HeroData/Lv 2
           expect-saved HeroData/MyWeaponListIndex 0
           expect-saved EquipDataList/0/isEquip 0)");
}

TEST_F(TutorialTest, TheTourWearsItsOwnWeaponAndNotAnEarlierItem) {
    // This item takes index 0, so the gift lands at index 1. Wearing the first entry instead would
    // save weapon 1 at index 0.
    game.Store("EquipDataList", Json::array({{{"Num", 1}, {"Lv", 5}, {"isEquip", 1}}}));
    PassStage100();
    TakeTheTour();
    Run(R"(expect-saved HeroData/MyWeapon 0
           expect-saved HeroData/MyWeaponListIndex 1)");
}

TEST_F(TutorialTest, TheHeroButtonStepUnlocksTheNextButton) {
    StartVeteran({{"TutorialProgress", 50}});
    TutorialUi& overlay = *Ui().tutorialP->Tutorialsobj[1];
    // Three lines match the three calls of OnClickNextB2: the first leads to the step that waits
    // for the hero button, the last closes the overlay and saves 60.
    overlay.Speak.assign(3, "...");
    Ui().tutorialP->SetFirstKillMonTutorial();

    overlay.OnClickNextB2();
    EXPECT_FALSE(overlay.NextB->IsInteractable());
    EXPECT_EQ(Player().TutorialProgress, 50);
    overlay.OnClickHeroB();
    EXPECT_TRUE(overlay.NextB->IsInteractable());
    EXPECT_TRUE(game.IsShown("HeroP"));
    overlay.OnClickNextB2();
    overlay.OnClickNextB2();
    Run(R"(wait 0.1
           absent HeroP
           absent TutorialUi
           expect-saved PlayerData/TutorialProgress 60)");
}

// A tour cut short after its gift reopens at the next rise to stage 101 with the sword that it gave.
TEST_F(TutorialTest, ATourCutShortGivesOneSword) {
    // Each moment comes after the gift but before EquipEquipmentB, so the sword is owned and not
    // yet worn.
    constexpr std::string_view kMoments[] = {"restart", "click TutorialUi/EquipB\nclose\nrestart",
                                             "click TutorialUi/EquipB\nclick WeaponB\nclick NextB\nrestart"};
    for (const std::string_view moment : kMoments) {
        SCOPED_TRACE(moment);
        // Drops the sword of the previous round, which would otherwise count as a gift already
        // given.
        game.Store("EquipDataList", Json::array());
        PassStage100();
        Run(R"(click NextB 3
               click CharInfoB
               click TutorialUi/LvUpB
               click NextB
               wait 1.2
               click BossRewardUi/OkB)");
        Run(moment);
        // As after a rebirth and the climb back.
        PassStage100();
        Run(R"(click NextB 3
               click CharInfoB
               click TutorialUi/LvUpB
               click NextB
               absent BossRewardUi
               click TutorialUi/EquipB
               click WeaponB
               click NextB
               click EquipEquipmentB
               click Xb
               expect-saved PlayerData/TutorialProgress 71
               expect-saved HeroData/MyWeapon 0)");
        // A second gift would make this 2.
        EXPECT_EQ(std::ranges::count(Play().EquipList, 0, &EquipData::Num), 1);
        game.Restart();
    }
}

}  // namespace
