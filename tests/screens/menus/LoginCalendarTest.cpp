/*
 * Checks the login calendar and the daily reset that a new day brings. Tests overwrite the reward
 * table or supply a calendar that has ended, start a veteran player, then claim, close or restart
 * and read the save. The reset must work the same with and without a calendar to show, so both
 * cases share one check.
 */
#include "data/DesignData.h"
#include "screens/menus/LoginEventP.h"
#include "support/GameTest.h"
#include "support/TableCopy.h"

namespace {

// The inherited constructors let a derived fixture start the game from another assets folder.
class LoginCalendarTest : public GameTest {
protected:
    using GameTest::GameTest;

    // Every quest done, then a start on the next day.
    void ExpectANewDayToResetOnlyTheDailyQuests() {
        StartVeteran();
        // Progress 1 and finished for every quest, so a reset shows as 0 and a kept quest as 1.
        for (QuestData& quest : Play().QuestDataList) quest = {1, QuestData::IsFinish::Y};
        // The restart reads the save, so the records changed in memory must be written first.
        Save({SaveKey::QuestDataList});
        Run("click QuestB\nrestart 86400\nsignin");
        const Json saved = game.Saved("QuestDataList");
        for (const Dravik_Quest& quest : Dravik_Quest::All()) {
            // An int, because it is the expected value of both saved numbers: 0 and 0 for a key
            // containing "Daily", otherwise 1 and 1.
            const int kept = quest.keyName.find("Daily") == std::string::npos;
            EXPECT_EQ(saved[quest.Index], (Json{{"ProgressValue", kept}, {"isFinish", kept}}))
                << quest.keyName;
        }
    }

    // Starts a player who has claimed that many boxes, with today's box paying this.
    void StartWithBox(int claimed, const char* code, double count) {
        // All days get the same reward, so the test need not know which row belongs to today's
        // box.
        data::EditTable<Dravik_LoginEvent>([&](auto& rows) {
            for (Dravik_LoginEvent& day : rows) {
                day.RewardCode = code;
                day.ProductCount = count;
            }
        });
        StartVeteran({{"LastLoginDt", "2027-03-09T10:00:00"}, {"EventLoginCount", claimed}, {"Cash", 0}});
    }
};

TEST_F(LoginCalendarTest, OneShowingPaysOneBoxWhicheverButtonClaimsIt) {
    StartWithBox(2, "CashFree", 2.9);
    // Two boxes are claimed, so the third is today's, and its neighbours on both sides must not be
    // clickable.
    EXPECT_THROW(game.Click("LoginEventUi#2/GetBtn"), drive::Failure);
    EXPECT_THROW(game.Click("LoginEventUi#4/GetBtn"), drive::Failure);
    Run("click LoginEventUi#3/GetBtn\nabsent LoginEventP");
    // The claim closed the panel. Showing it again by force lets both buttons be pressed a second
    // time, and the balance must still be 2: the 2.9 cut to its whole part, paid once.
    Ui().loginEventP->node().SetActive(true);
    Run(R"(click OnClickTodayGetB
           click LoginEventUi#3/GetBtn
           expect-saved PlayerData/Cash 2
           expect-saved PlayerData/EventLoginCount 3
           expect-saved PlayerData/TotalLoginDays 1)");
}

TEST_F(LoginCalendarTest, EquipmentIsSavedWithTheClaim) {
    StartWithBox(0, "Equip", 1);
    // The restart drops the live list, so one more item afterwards proves that it was saved.
    const std::size_t owned = Play().EquipList.size();
    Run("click OnClickTodayGetB\nrestart\nsignin");
    EXPECT_EQ(Play().EquipList.size(), owned + 1);
}

TEST_F(LoginCalendarTest, ACalendarWithNothingLeftCanBeClosed) {
    // With 15 boxes claimed none is left: there is no button for today, and closing the panel
    // counts no login day.
    StartWithBox(15, "CashFree", 1);
    Run("absent OnClickTodayGetB\nclick LoginEventP/OnClickXUiObj\nabsent LoginEventP");
    EXPECT_EQ(Player().TotalLoginDays, 0);
}

TEST_F(LoginCalendarTest, ANewDayResetsOnlyTheDailyQuests) {
    ExpectANewDayToResetOnlyTheDailyQuests();
}

// The designer's own calendar, whose days all lie in the past.
struct PastCalendar {
    PastCalendar() {
        tables.Write("LoginEvent",
                     "name,idNum,StartDate,LastDate,LoginCount,ProductLv,ProductGrade,ProductCount,keyName,"
                     "GoodsSpriteNum,RewardCode\n,0,2026-01-01,2026-01-15,1,0,0,50,,1,CashFree\n");
    }
    tests::TableCopy tables{"figures", "settings.toml"};
};

// The order of the bases matters. PastCalendar is built first, so the table copy exists with its
// calendar written when the constructor below passes on the folder, and it is destroyed last,
// after the game.
class PastCalendarTest : public PastCalendar, public LoginCalendarTest {
protected:
    PastCalendarTest() : LoginCalendarTest({.assetsFolder = tables.Folder()}) {}
};

TEST_F(PastCalendarTest, ANewDayResetsTheDailyQuestsWithoutABox) {
    ExpectANewDayToResetOnlyTheDailyQuests();
    // The wait gives a late panel time to appear.
    Run("wait 2\nabsent LoginEventP");
}

}  // namespace
