#include <gmock/gmock.h>

#include <cstdlib>
#include <random>

#include "data/DesignData.h"
#include "data/Tables.h"
#include "support/RunLength.h"
#include "support/TableCopy.h"

namespace data {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A copy of the shipped tables that a test may damage.
class Loading : public testing::Test {
protected:
    Loading() {
        Write("LoginEvent",
              "name,idNum,StartDate,LastDate,LoginCount,ProductLv,ProductGrade,ProductCount,keyName,"
              "GoodsSpriteNum,RewardCode\n,0,2027-03-01,2027-03-15,1,5,0,1,,2,Equip\n");
    }

    std::filesystem::path PathOf(const std::string& table) const { return copy_.PathOf(table); }
    std::string Read(const std::string& table) const { return copy_.Read(table); }
    void Write(const std::string& table, const std::string& text) const { copy_.Write(table, text); }
    void SetCell(const std::string& table, int line, const std::string& column,
                 const std::string& value) const {
        copy_.SetCell(table, line, column, value);
    }

    // Empty if the tables load.
    std::string Faults(const ResourceProbe& probe = {}) const {
        try {
            LoadDesignData(copy_.Assets(), probe);
            return {};
        } catch (const base::FatalError& error) {
            return error.what();
        }
    }

    tests::TableCopy copy_;
};

TEST_F(Loading, AcceptsWhatSpreadsheetsWrite) {
    Write("MasterItemTable",
          "\xEF\xBB\xBFItemName,notes,idNum,name,ItemCode\r\n"
          "\"두 줄,\r\n\"\"인용\"\"\",ignored,0,,A\r\n\r\n,,,,\r\n끝,,1,,B");
    ASSERT_EQ(Faults(), "");
    ASSERT_EQ(Dravik_MasterItemTable::CountEntities(), 2);
    EXPECT_EQ(Dravik_MasterItemTable::At(0).ItemName, "두 줄,\n\"인용\"");
    EXPECT_EQ(Dravik_MasterItemTable::At(1).ItemCode, "B");
}

TEST_F(Loading, ListsAllFaultsAndNoneThatFollowFromThem) {
    std::filesystem::remove(PathOf("Monster"));
    SetCell("Rune", 1, "Weight", "Wieght");
    Write("MasterItemTable", "name,idNum,ItemCode,ItemName\n\"a\nb\",0,,\n\n,x,,\n,2\n");
    EXPECT_EQ(Faults(),
              "The design data has 4 faults:\n"
              "tables/Rune.csv:1: Weight: the column is missing\n"
              "tables/Monster.csv: the table is missing or cannot be read\n"
              "tables/MasterItemTable.csv:5: idNum: \"x\" is not a whole number of 32 bits\n"
              "tables/MasterItemTable.csv:6: 2 cells, but the first line names 4 columns");
}

TEST_F(Loading, PointsAtTheBadCell) {
    const struct {
        std::string table;
        int line;
        std::string column, value;
        std::string elsewhere;  // where the fault is reported, if not at the cell itself
    } cases[] = {
        {"Weapon", 3, "HeroTapDmgRate", "3000000000"},
        {"Weapon", 3, "Weight", "1.5"},
        {"Weapon", 3, "Grade", "6"},
        {"Weapon", 3, "RestorationToPoint", "nan"},
        {"Weapon", 3, "Name_Kor", ""},
        {"Weapon", 3, "Name_Kor", "\xB0\xCB", "Weapon.csv:3: not UTF-8"},
        {"Weapon", 3, "Name_Kor", "\"open", "Weapon.csv:3: a quotation"},
        {"Weapon", 6, "keyName", "Spear", "Weapon.csv: keyName: no row has the key \"Equip\""},
        {"Pet", 4, "idNum", "3"},
        {"Sound", 2, "isLoop", "yes"},
        {"Sound", 3, "keyName", "main_loading_bgm"},
        {"SkillEffectMaker", 2, "EndSize", "2"},
        {"SkillEffectMaker", 2, "ToConnect", "500"},
        {"Skill", 2, "LinkedSkill", "-1"},
        {"Skill", 11, "SkillType", "1"},
        {"PublicData", 2, "keyName", "X",
         "PublicData.csv: keyName: no row has the key \"Rebirth_Possible_Stage\""},
        {"PublicData", 10, "FloatValue", "0"},
        {"Stage", 9, "CurrentStageStr", "8", "Stage.csv: CurrentStageStr: no row has the stage key 7"},
        {"Stage", 12, "isBoss", "0"},
        {"Stage", 3, "Random", "0"},
        {"Stage", 3, "MonsterKind", "5"},
        {"Monster", 3, "Name_Kor", "미믹", "Monster.csv:10: Name_Kor"},
        {"ChestBox", 3, "ItemRepeatCount", "0"},
        {"ChestBox", 6, "StartTimeLeft", "0"},
        {"ChestBox", 6, "StartTimeLeft", "86400000"},
        {"ChestBox", 2, "keyName", "X", "ChestBox.csv: keyName: no row has the key \"Equip_Cash_Gacha\""},
        {"Vip", 3, "MaxExp", "0"},
        {"Quest", 2, "keyName", "Weekly"},
        {"LoginEvent", 2, "LastDate", "2027-02-30"},
    };
    for (const auto& [table, line, column, value, elsewhere] : cases) {
        const std::string original = Read(table);
        SetCell(table, line, column, value);
        const std::string cell = table + ".csv:" + std::to_string(line) + ": " + column + ": ";
        EXPECT_THAT(Faults(), HasSubstr(elsewhere.empty() ? cell : elsewhere)) << value;
        Write(table, original);
    }
}

TEST_F(Loading, RefusesAGradeThatAChestCannotGive) {
    for (const int line : {12, 13}) SetCell("Pet", line, "Weight", "0");
    EXPECT_THAT(Faults(), HasSubstr("LR: tables/Pet.csv has no row of this grade"));
}

TEST_F(Loading, RefusesPathsThatLeadNowhere) {
    const ResourceProbe probe{.hasClip = [](std::string_view path) { return path != "Sounds/tap_beep_1"; }};
    EXPECT_THAT(Faults(probe),
                HasSubstr("Sound.csv:6: SoundAdress: there is no audio clip \"Sounds/tap_beep_1\""));
}

std::string Damage(std::string text, std::mt19937& random) {
    static const std::string kJunk[] = {
        ",",    "\"",         "\n",          "\r", "-",   "0",    "-1",
        "1e99", "2147483647", "-2147483648", ";",  "nan", "\xFF", std::string(1, '\0')};
    const size_t at = random() % text.size();
    const std::string& junk = kJunk[random() % std::size(kJunk)];
    const size_t lineStart = text.rfind('\n', at) + 1;
    const size_t lineLength = text.find('\n', lineStart) + 1 - lineStart;
    const size_t cellStart = text.find_last_of(",\n", at) + 1;
    switch (random() % 6) {
        case 0:
            return text.substr(0, at);
        case 1:
            return text.erase(at, 1 + random() % 20);
        case 2:
            return text.insert(at, junk);
        case 3:
            return text.erase(lineStart, lineLength);
        case 4:
            return text.insert(lineStart, text.substr(lineStart, lineLength));
        default:
            return text.replace(cellStart, text.find_first_of(",\n", cellStart) - cellStart, junk);
    }
}

// The lookups that the game makes without asking whether the row exists.
void LookUpWhatTheGameExpects() {
    for (int number = 1; number <= 100; ++number) {
        const Dravik_Stage& stage = Dravik_Stage::ForStage(number);
        Dravik_StageCatle::At(stage.CurrentStageStr);
        if (stage.Random == 0) Dravik_Monster::FixedAt(stage.CurrentStageStr);
    }
    for (const Dravik_ChestBox& chest : Dravik_ChestBox::All()) Dravik_ChestBox::At(chest.idNum);
    for (const Dravik_Skill& skill : Dravik_Skill::All()) Dravik_Skill::At(skill.LinkedSkill);
    Dravik_PublicData::Float("Monster_Touch_Reward_Coin_Coeff");
    Dravik_ItemBox::At(63);
    Dravik_Quest::At(28);
    Dravik_Achivement::At(14);
    Dravik_Weapon::At(0);
    Dravik_Vip::At(0);
}

// DRAVIK_MUTATIONS=10000 makes this a long run, best under the sanitizers.
TEST_F(Loading, DamagedTablesAreRefusedOrSafeToUse) {
    const int count = tests::RunLength("DRAVIK_MUTATIONS", 100);
    std::vector<std::string> tables;
    for (const auto& file : std::filesystem::directory_iterator(copy_.Folder() / "tables")) {
        tables.push_back(file.path().stem());
    }
    std::ranges::sort(tables);

    std::mt19937 random(1);
    for (int run = 0; run < count; ++run) {
        const std::string& table = tables[random() % tables.size()];
        const std::string original = Read(table);
        Write(table, Damage(original, random));
        if (const std::string faults = Faults(); faults.empty()) {
            ASSERT_NO_THROW(LookUpWhatTheGameExpects()) << table << ", run " << run;
        } else {
            ASSERT_THAT(faults, StartsWith("The design data has")) << table << ", run " << run;
        }
        Write(table, original);
    }
}

}  // namespace
}  // namespace data
