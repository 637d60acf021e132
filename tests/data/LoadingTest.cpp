/*
 * Loads a private copy of the design tables, damages it in a chosen way and checks what the loader
 * says. A test changes the copy with Write, SetCell or CutTo, and Faults then runs the whole load
 * and hands back the message, or an empty string on success. A successful load also fills the
 * static Dravik_ tables, which some tests read next, so a load must come before such a lookup.
 * Tests that try several kinds of damage put the original text back after each, so that faults do
 * not pile up. The last test does the damage at random.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <future>
#include <random>

#include "base/Utf8.h"
#include "data/DesignData.h"
#include "data/Tables.h"
#include "support/RunLength.h"
#include "support/TableCopy.h"

namespace data {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// A copy of tables of the test's own, that a test may damage: they stand as the shipped ones stood, so that a
// designer's new row does not move the lines named here.
class Loading : public testing::Test {
protected:
    Loading() {
        Write("LoginEvent",
              "name,idNum,StartDate,LastDate,LoginCount,ProductLv,ProductGrade,ProductCount,keyName,"
              "GoodsSpriteNum,RewardCode\n,0,2027-03-01,2027-03-15,1,5,0,1,,8,Equip\n");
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
        // Only the loader's own error is turned into text. Another exception passes through and
        // fails the test, which matters most for the randomly damaged tables.
        try {
            LoadDesignData(copy_.Assets(), probe);
            return {};
        } catch (const base::FatalError& error) {
            return error.what();
        }
    }

    tests::TableCopy copy_{base::Assets().Folder().parent_path() / "tests" / "data" / "tables"};
};

TEST_F(Loading, AcceptsWhatSpreadsheetsWrite) {
    // The text has a byte-order mark, "\r\n" line ends, a column the game does not know, a line
    // break and doubled quotation marks inside a cell, a blank line, a row of commas alone and no
    // line end at the close. Only the rows numbered 0 and 1 may remain.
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
    // The whole message is compared, so a misspelt column gives one fault and not one per row, and
    // the missing Monster table causes none in the tables that refer to it.
    EXPECT_EQ(Faults(),
              "The design data has 4 faults:\n"
              "tables/Rune.csv:1: Weight: the column is missing\n"
              "tables/Monster.csv: the table is missing or cannot be read\n"
              "tables/MasterItemTable.csv:5: idNum: \"x\" is not a whole number of 32 bits\n"
              "tables/MasterItemTable.csv:6: 2 cells, but the first line names 4 columns");
}

// Millions of faults would make a message of hundreds of megabytes that takes minutes to make.
TEST_F(Loading, ListsTheFirstHundredFaultsAndCountsTheRest) {
    std::string items = "name,idNum,ItemCode,ItemName\n";
    for (int row = 0; row < 250; ++row) items += ",x,,\n";
    Write("MasterItemTable", items);
    SetCell("Weapon", 3, "Grade", "6");
    const std::string faults = Faults();
    EXPECT_THAT(faults,
                StartsWith("The design data has 251 faults:\ntables/Weapon.csv:3: Grade: 6 is above 5\n"));
    // The headline and the hundred faults each end in a newline; the closing count of the rest
    // does not.
    EXPECT_EQ(std::ranges::count(faults, '\n'), 101);
    EXPECT_THAT(faults,
                testing::EndsWith("\ntables/MasterItemTable.csv:100: idNum: \"x\" is not a whole number "
                                  "of 32 bits\n... and 151 more"));
}

// The place stays whole, and so does what is wrong; the cell is cut between them.
TEST_F(Loading, CutsALongCellInItsFault) {
    std::string words, quotations = "\"";
    // The first filler has a letter of three bytes, so a cut at a fixed byte could split it; the
    // second has doubled quotation marks, which the reader turns into single ones.
    for (int word = 0; word < 50'000; ++word) {
        words += "검 ";
        quotations += "\"\"x\"\" ";
    }
    quotations += "\"";
    const struct {
        std::string table;
        int line;
        std::string column, value;
        std::string shown;  // of the cell, and what follows it
    } cases[] = {
        {"Weapon", 3, "HeroTapDmgRate", std::string(200'000, '7'), "7…\" is not a whole number of 32 bits"},
        {"SkillEffectMaker", 2, "GroupName", words, "key \"검 검 검"},
        {"Weapon", 3, "HeroTapDmgRate", quotations, "\"x\" \" is not a whole number of 32 bits"},
    };
    for (const auto& [table, line, column, value, shown] : cases) {
        const std::string original = Read(table);
        SetCell(table, line, column, value);
        const std::string faults = Faults();
        // Drops the headline. If the load found nothing, find gives npos, the sum wraps to 0, and
        // the empty text fails the checks below instead of throwing.
        const std::string fault = faults.substr(faults.find('\n') + 1);
        EXPECT_THAT(fault, StartsWith(fmt::format("tables/{}.csv:{}: {}: ", table, line, column)));
        EXPECT_THAT(fault, HasSubstr(shown));
        EXPECT_TRUE(base::IsValidUtf8(fault));
        // The cells hold 200'000 bytes or more, so this bound holds only if the cell is cut.
        EXPECT_LT(base::CountCharacters(fault), 300u) << column;
        Write(table, original);
    }
}

// Reading a pipe would wait for a writer, for ever.
TEST_F(Loading, RefusesATablePathThatIsNotAFileAtOnce) {
    const std::string fault = "tables/Weapon.csv: is a folder, a pipe or a device, not a file";
    std::filesystem::remove(PathOf("Weapon"));
    // A folder comes first and a pipe second, because a plain attempt to open them goes wrong in
    // different ways: only the pipe can make the reader wait.
    std::filesystem::create_directory(PathOf("Weapon"));
    EXPECT_THAT(Faults(), HasSubstr(fault));

    std::filesystem::remove(PathOf("Weapon"));
    ASSERT_EQ(mkfifo(PathOf("Weapon").c_str(), 0600), 0);
    // The load runs on a thread of its own so that the test can give up on it. The future's
    // destructor waits for that thread, so a reader stuck on the pipe would hold up the failing
    // test as well. Opening the other end and closing it gives the reader an end of file;
    // O_NONBLOCK keeps that open from waiting in turn.
    auto faults = std::async(std::launch::async, [this] { return Faults(); });
    if (faults.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // Lets the waiting reader go, so that the test can end.
        close(open(PathOf("Weapon").c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the load waits for a writer to the pipe";
    }
    EXPECT_THAT(faults.get(), HasSubstr(fault));
}

TEST_F(Loading, PointsAtTheBadCell) {
    const struct {
        std::string table;
        int line;
        std::string column, value;
        std::string elsewhere;  // where the fault is reported, if not at the cell itself
        // Needed where one cell alone breaks no rule: the ItemBox case sets both N and R to 0, and
        // the fault is still expected at N.
        std::string also;       // a second column of the line that is given the same value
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
        // A count that one press gives in one frame: a hundred million draws hang the game.
        {"ChestBox", 5, "ItemRepeatCount", "100000000"},
        {"ChestBox", 63, "ItemLvMax", "100000"},
        {"ItemBox", 2, "ItemCountMax", "1000"},
        // A reward that nothing pays.
        {"Quest", 2, "RewardKind", "EquipPiont"},
        {"Achivement", 2, "RewardKind", "FreeCahs"},
        {"LoginEvent", 2, "RewardCode", "CashFre"},
        {"LoginEvent", 2, "RewardCode", "Coin"},
        {"LoginEvent", 2, "ProductCount", "0.5"},
        {"Quest", 2, "RewardValue", "0"},
        {"ChargeShop", 2, "AddGoods", "0"},
        // A boss that cannot be lost to, or not beaten.
        {"Monster", 20, "TimeLimit", "-1"},
        {"Monster", 20, "TimeLimit", "10"},
        {"Monster", 20, "isBoss", "y"},
        // Placeholders that nothing fills in.
        {"PublicData", 42, "StringValue", "이미 @n 레벨입니다."},
        {"PublicData", 42, "StringValue", "{0} 레벨입니다."},
        {"PublicData", 42, "StringValue", "%d 레벨입니다."},
        {"Achivement", 2, "AchivementName_Kor", "사냥 점수 @n 달성"},
        {"Quest", 2, "QuestName_Kor", "장비 {0}개 뽑기"},
        {"Weapon", 3, "Name_Kor", "%s의 도끼"},
        // A key given twice, whose second row would change nothing.
        {"PublicData", 3, "keyName", "Rebirth_Possible_Stage"},
        {"Weapon", 3, "keyName", "Sword_N"},
        {"PostItemCode", 3, "keyName", "Coin"},
        {"Skill", 3, "keyName", "Meteor"},
        // Paths that lead out of the assets.
        {"Weapon", 2, "ImgAdress", "/usr/share/dravik/Sprites/Equipment/Sword_N"},
        {"Weapon", 2, "ImgAdress", "Sprites/../../assets/Sprites/Equipment/Sword_N"},
        {"Sound", 2, "SoundAdress", "C:\\Sounds\\main_loading_bgm"},
        {"Mercenary", 2, "Job", "../Prefabs/Archer"},
        // Rules between the cells of a row and between tables.
        {"ItemBox", 2, "N", "0", "", "R"},
        {"ItemBox", 2, "ItemCountMin", "2", "ItemBox.csv:2: ItemCountMax: is below ItemCountMin"},
        {"ItemBox", 2, "ItemGradeMin", "2", "ItemBox.csv:2: ItemGradeMax: is below ItemGradeMin"},
        {"ItemBox", 2, "ItemLvMin", "2", "ItemBox.csv:2: ItemLvMax: is below ItemLvMin"},
        {"ItemBox", 2, "ItemGradeMax", "6"},
        {"ItemBox", 2, "BoxKind", "Artefact"},
        {"SkillEffectMaker", 2, "GroupName", "Meteorr"},
        // Rules beyond the list that the game relies on as much.
        {"Weapon", 3, "HeroTapCriticalRate", "1000001"},
        {"Rune", 2, "HeroTapCriticalValueRate", "-1"},
        {"Artifact", 2, "NeedUpgradePoint", "999999"},
        {"PublicData", 5, "FloatValue", "1.5"},
        {"PublicData", 2, "FloatValue", "2000"},
        {"Pet", 2, "PetDirection", "2"},
        {"Mercenary", 2, "EffectName", "MercenaryBulet"},
        {"Pet", 2, "PetSize", "0"},
        {"Monster", 2, "MonsterSize", "0"},
        {"Vip", 3, "StartExp", "150"},
        {"Achivement", 4, "FirstSuccess", "0"},
        {"Achivement", 3, "FirstSuccess", "6"},
        {"Skill", 2, "CoolTime", "0"},
        {"Skill", 2, "LvLimit", "1001"},
        {"SkillEffectMaker", 2, "Repeat", "1000"},
        {"SkillEffectMaker", 2, "StartTime", "3600000"},
        {"SkillEffectMaker", 2, "EndMoveSpd", "600"},
    };
    for (const auto& [table, line, column, value, elsewhere, also] : cases) {
        const std::string original = Read(table);
        SetCell(table, line, column, value);
        if (!also.empty()) SetCell(table, line, also, value);
        const std::string cell = table + ".csv:" + std::to_string(line) + ": " + column + ": ";
        EXPECT_THAT(Faults(), HasSubstr(elsewhere.empty() ? cell : elsewhere)) << column << " " << value;
        // Without this, the damage of one case would stay for the next, whose expected text could
        // then be met by an older fault.
        Write(table, original);
    }
    // Shows that the tables load once they are restored, so the faults above came from the cases
    // and not from the copy.
    EXPECT_EQ(Faults(), "");
}

TEST_F(Loading, RefusesAMessageThatLosesItsAmount) {
    const std::string original = Read("PublicData");
    std::string text = original;
    // If the phrase is no longer in the table, find gives npos and replace throws, so the test
    // cannot pass without having changed anything.
    text.replace(text.find("필요한 골드: @n"), std::string_view("필요한 골드: @n").size(),
                 "필요한 골드가 있습니다");
    Write("PublicData", text);
    EXPECT_THAT(Faults(), HasSubstr("PublicData.csv:43: StringValue: has no \"@n\""));
}

// Named by the table itself, and by nothing that follows from it.
TEST_F(Loading, NamesAnEmptyTableAndABlankSuffixByTheirPlace) {
    const std::string runes = Read("Rune");
    // Keeps the column names and drops all rows. The exact message below also shows that other
    // tables which deal with runes add no faults of their own.
    copy_.CutTo("Rune", 0);
    EXPECT_EQ(Faults(),
              "The design data has 1 fault:\n"
              "tables/Rune.csv: has no rows below its column names, and the game needs them");
    Write("Rune", runes);

    // Elsewhere a blank row is skipped, but here a suffix gets its power from its position, so a
    // gap has to be refused.
    for (const std::string column : {"name", "NumString"}) SetCell("NumString", 9, column, "");
    EXPECT_EQ(Faults(),
              "The design data has 1 fault:\n"
              "tables/NumString.csv:9: a blank row, which would move every suffix below it up a power");
}

// Made at every start, so that an edit of the pattern counts without a build; its faults are the pattern's.
TEST_F(Loading, MakesTheCalendarFromItsPattern) {
    // Without this table the loader builds the calendar from LoginPattern.
    std::filesystem::remove(PathOf("LoginEvent"));
    SetCell("LoginPattern", 2, "ProductCount", "70");
    ASSERT_EQ(Faults(), "");
    EXPECT_EQ(Dravik_LoginEvent::At(0).StartDate, "2026-12-01");
    EXPECT_EQ(Dravik_LoginEvent::At(15).StartDate, "2026-12-16");
    EXPECT_EQ(Dravik_LoginEvent::At(30).LastDate, "2026-12-31");
    for (const int day : {0, 15, 31}) EXPECT_EQ(Dravik_LoginEvent::At(day).ProductCount, 70) << day;
    EXPECT_EQ(Dravik_LoginEvent::At(1).ProductCount, 1000);

    const struct {
        int line;
        std::string column, value;
    } cases[] = {{2, "RewardCode", "CashFre"}, {4, "ProductLv", "0"}, {3, "ProductCount", "0"}};
    for (const auto& [line, column, value] : cases) {
        const std::string original = Read("LoginPattern");
        SetCell("LoginPattern", line, column, value);
        // The pattern must match the whole message, so a single fault is named at its line in the
        // pattern, although the bad row is used in more than one half month.
        EXPECT_THAT(Faults(),
                    testing::MatchesRegex(fmt::format(
                        "The design data has 1 fault:\ntables/LoginPattern.csv:{}: {}: .*", line, column)));
        Write("LoginPattern", original);
    }
    // The second half of December runs from the 16th to the 31st, 16 days, so 15 rows leave one
    // day without a reward.
    copy_.CutTo("LoginPattern", 15);
    EXPECT_EQ(
        Faults(),
        "The design data has 1 fault:\ntables/LoginPattern.csv: 15 rows, but a half month has up to 16 days");
}

TEST_F(Loading, RefusesAGradeThatAChestCannotGive) {
    // The rows stay in the table, but with a weight of 0 they cannot be drawn, so the grade counts
    // as missing.
    for (const int line : {12, 13}) SetCell("Pet", line, "Weight", "0");
    EXPECT_THAT(Faults(), HasSubstr("LR: tables/Pet.csv has no row of this grade"));
}

TEST_F(Loading, RefusesPathsThatLeadNowhere) {
    // The probe answers for the resources, so the test needs no sound files: it denies exactly one
    // clip, and the fault must name the row that asks for it.
    const ResourceProbe probe{.hasClip = [](std::string_view path) { return path != "Sounds/tap_beep_1"; }};
    EXPECT_THAT(Faults(probe),
                HasSubstr("Sound.csv:6: SoundAdress: there is no audio clip \"Sounds/tap_beep_1\""));
}

// Makes one random change: cuts the text off, erases 1 to 20 bytes, inserts junk, removes or
// doubles a line, or replaces a cell. Positions are bytes, so a letter may be split. The text must
// not be empty, because its size is the divisor for the position.
std::string Damage(std::string text, std::mt19937& random) {
    static const std::string kJunk[] = {
        ",",    "\"",         "\n",          "\r", "-",   "0",    "-1",
        "1e99", "2147483647", "-2147483648", ";",  "nan", "\xFF", std::string(1, '\0')};
    const size_t at = random() % text.size();
    const std::string& junk = kJunk[random() % std::size(kJunk)];
    // On the first line rfind gives npos, and adding 1 wraps it to 0, the start of the text.
    const size_t lineStart = text.rfind('\n', at) + 1;
    // In a later line without a line end, the length wraps to a huge number, which erase and
    // substr limit to the rest of the text.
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
            // The cell ends at the next comma or line end even inside a quotation, so this can
            // also break a quoted cell apart. In the last cell the length again runs to the end of
            // the text.
            return text.replace(cellStart, text.find_first_of(",\n", cellStart) - cellStart, junk);
    }
}

// The lookups that the game makes without asking whether the row exists.
void LookUpWhatTheGameExpects() {
    // The results are dropped: what counts is that no lookup throws. A fixed monster is looked up
    // only for stages whose Random is 0.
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
    // A folder is listed in no defined order, so without sorting the same seed would damage other
    // tables on another machine.
    std::ranges::sort(tables);

    // The seed is fixed, so the run number in a failure leads back to the same damage.
    std::mt19937 random(1);
    for (int run = 0; run < count; ++run) {
        const std::string& table = tables[random() % tables.size()];
        const std::string original = Read(table);
        Write(table, Damage(original, random));
        // Both outcomes are fine: a load that succeeds must leave tables that answer the lookups,
        // and one that fails must do so with the loader's own message.
        if (const std::string faults = Faults(); faults.empty()) {
            ASSERT_NO_THROW(LookUpWhatTheGameExpects()) << table << ", run " << run;
        } else {
            ASSERT_THAT(faults, StartsWith("The design data has")) << table << ", run " << run;
        }
        // Each run starts from undamaged tables, so a failure comes from one change alone.
        Write(table, original);
    }
}

}  // namespace
}  // namespace data
