/*
 * Checks table lookups on small tables made in the test, then checks facts about the shipped
 * tables that the game's rules rest on. The tables are reached through static functions and are
 * shared by the whole program, so a replaced table stays until something loads or replaces it
 * again. The ShippedTables fixture therefore loads the shipped data before each of its tests.
 */
#include <gmock/gmock.h>

#include <set>

#include "base/Assets.h"
#include "base/DateTime.h"
#include "data/DesignData.h"
#include "data/Tables.h"

namespace data {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Lookups, GiveTheFirstMatchingRow) {
    // No row sets its Index; it comes from the position in the list. The key "B" is there twice so
    // that a lookup returning the last match would give 3 instead of 2.
    ReplaceTable<Dravik_PublicData>({{.keyName = "A", .FloatValue = 1},
                                     {.keyName = "B", .FloatValue = 2},
                                     {.keyName = "B", .FloatValue = 3}});
    EXPECT_EQ(Dravik_PublicData::Float("B"), 2);
    EXPECT_EQ(Dravik_PublicData::FindEntity([](const auto& row) { return row.FloatValue > 1; })->Index, 1);

    // Setting a known key changes its first row in place, while the unknown key "C" becomes
    // readable afterwards.
    SetTuning("B", 4);
    SetTuning("C", 5);
    EXPECT_EQ(Dravik_PublicData::At(1).FloatValue, 4);
    EXPECT_EQ(Dravik_PublicData::Float("C"), 5);

    ReplaceTable<Dravik_Monster>({{.SetedMonster = 7}, {.SetedMonster = 0}, {.SetedMonster = 0}});
    EXPECT_EQ(Dravik_Monster::FixedAt(0).Index, 1);
}

TEST(Lookups, NameWhatIsMissing) {
    // The table is filled and then emptied so that a key remembered from the earlier rows would be
    // found out.
    ReplaceTable<Dravik_Rune>({{.keyName = "Old"}});
    ReplaceTable<Dravik_Rune>({});
    EXPECT_EQ(Dravik_Rune::FindKey("Old"), nullptr);
    EXPECT_EQ(Dravik_Rune::Find(-1), nullptr);
    EXPECT_THAT([] { Dravik_Rune::At(0); },
                ThrowsMessage<std::out_of_range>(HasSubstr("Dravik_Rune has no row at position 0")));
    EXPECT_THAT([] { Dravik_Rune::AtKey("Old"); }, ThrowsMessage<std::out_of_range>(HasSubstr("\"Old\"")));
}

class ShippedTables : public testing::Test {
protected:
    ShippedTables() { LoadDesignData(base::Assets()); }
};

TEST_F(ShippedTables, SuitTheTutorial) {
    EXPECT_EQ(Dravik_Mercenary::At(0).Name_Kor, "메이미");
    EXPECT_EQ(Dravik_Mercenary::At(0).MergeCount, 10);
    EXPECT_EQ(Dravik_Weapon::At(0).ItemType, 0);
}

// A boss that is drawn from a list would leave that list to the normal stages after it.
TEST_F(ShippedTables, KeepBossesOutOfNormalStages) {
    std::set<int> bosses;
    for (int number = 101; number <= 200; ++number) {
        const Dravik_Stage& stage = Dravik_Stage::ForStage(number);
        // This ends the test at the first wrong stage, before FixedAt is asked for the boss of a
        // stage that should draw from a list.
        ASSERT_EQ(stage.Random, stage.isBoss ? 0 : 1) << number;
        if (stage.isBoss) bosses.insert(Dravik_Monster::FixedAt(stage.CurrentStageStr).Index);
        for (const Dravik_Monster& monster : Dravik_Monster::All()) {
            EXPECT_FALSE(monster.RaceType == stage.MonsterKind && monster.isBoss == "Y") << monster.Name_Kor;
        }
    }
    // The set drops repeats, so ten boss stages that shared a boss would give fewer than ten.
    EXPECT_EQ(bosses.size(), 10u);
}

TEST_F(ShippedTables, GiveEveryActiveSkillAnEffect) {
    for (const Dravik_Skill& skill : Dravik_Skill::All()) {
        const auto* start = Dravik_SkillEffectMaker::FindEntity([&](const auto& step) {
            return step.GroupName == skill.keyName && step.StartWhen == "Now" && step.Repeat > 0;
        });
        // The check works both ways: a skill of type 1 needs a step that starts "Now" and repeats
        // at least once, and a skill of another type must not have one.
        EXPECT_EQ(start != nullptr, skill.SkillType == 1) << skill.keyName;
    }
}

// Without the mark, a spreadsheet reads the Korean in the system's code page and saves it garbled.
TEST_F(ShippedTables, BeginWithTheByteOrderMark) {
    const base::Assets assets;
    int tables = 0;
    for (const auto& file : std::filesystem::directory_iterator(assets.Folder() / "tables")) {
        const std::string name = file.path().filename();
        EXPECT_TRUE(assets.Read("tables/" + name).starts_with("\xEF\xBB\xBF")) << name;
        ++tables;
    }
    // The count catches a table that is missing or a stray file in the folder, which the loop
    // alone would let pass.
    EXPECT_EQ(tables, 26);
}

TEST_F(ShippedTables, HaveALoginRewardForEveryDayOfTenYears) {
    constexpr double kDay = 24 * 60 * 60;
    base::DateTime today(2026, 12, 1);
    // Row n belongs to the nth day after 1 December 2026, counting from 0, and names the half
    // month around that day. For 20 December the start is the 16th and the last day the 31st; one
    // day later is the 1st, as expected for a second half.
    for (const Dravik_LoginEvent& reward : Dravik_LoginEvent::All()) {
        const base::DateTime start = *base::DateTime::Parse(reward.StartDate);
        const base::DateTime last = *base::DateTime::Parse(reward.LastDate);
        ASSERT_EQ(start, base::DateTime(today.Year(), today.Month(), today.Day() <= 15 ? 1 : 16));
        ASSERT_EQ(last.Month(), today.Month());
        ASSERT_EQ(last.AddSeconds(kDay).Day(), today.Day() <= 15 ? 16 : 1);
        today = today.AddSeconds(kDay);
    }
    // After the loop, today is the first day without a row, so the rows have to reach at least 30
    // November 2036.
    EXPECT_GE(today, base::DateTime(2036, 12, 1));
}

}  // namespace
}  // namespace data
