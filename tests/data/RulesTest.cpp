/*
 * Checks that loading the design tables refuses harmful edits and points at the right cell. A case
 * edits cells in a copy of the tables, loads that copy, compares the error text with the expected
 * refusal and puts the tables back. The tests differ only in their lists of cases, which all run
 * through Expect. Cases share one copy within a test, so restoring it is what keeps them
 * independent.
 */
#include <gmock/gmock.h>

#include "data/DesignData.h"
#include "data/Tables.h"
#include "support/TableCopy.h"

namespace data {
namespace {

using testing::HasSubstr;

struct Edit {
    std::string table;
    int line;
    std::string column, value;
};

// Edits of the shipped tables that would load and then go wrong in play, each with where its refusal points;
// none for an edit that is only unusual and plays soundly.
struct Case {
    // The rule only labels a failed check. The refusal is matched as a part of the error text, so
    // one that stops after the column name fixes the place but not the wording.
    std::string rule;
    std::vector<Edit> edits;
    std::string refusal;
};

// GoogleTest builds a new fixture object for each test, so edits made in one test do not reach the
// copy_ of another.
class Rules : public testing::Test {
protected:
    // Empty if the tables load.
    std::string Faults() const {
        // Only base::FatalError counts as a refusal. Another exception passes through and fails
        // the test, so a crash in the loader cannot pass for a rule that works.
        try {
            LoadDesignData(copy_.Assets());
            return {};
        } catch (const base::FatalError& error) {
            return error.what();
        }
    }

    void Expect(const std::vector<Case>& cases) const {
        for (const auto& [rule, edits, refusal] : cases) {
            std::map<std::string, std::string> originals;
            for (const auto& [table, line, column, value] : edits) {
                // Only the first text read for a table is kept. When a case edits Skill twice, the
                // second Read already contains the first edit, and try_emplace drops it because
                // the key exists.
                originals.try_emplace(table, copy_.Read(table));
                copy_.SetCell(table, line, column, value);
            }
            // An empty refusal needs its own branch: HasSubstr("") matches any text, so a case
            // that should load would pass even when it was refused.
            if (refusal.empty()) {
                EXPECT_EQ(Faults(), "") << rule;
            } else {
                EXPECT_THAT(Faults(), HasSubstr(refusal)) << rule;
            }
            // The checks above do not end the function when they fail, so the tables are restored
            // before the next case either way.
            for (const auto& [table, text] : originals) copy_.Write(table, text);
        }
        // Loading once more without edits shows that the restored tables are sound, so the
        // refusals came from the edits and not from a fault already there.
        EXPECT_EQ(Faults(), "");
    }

    tests::TableCopy copy_;
};

// The player could never reach what the table shows.
TEST_F(Rules, RefuseWhatTrapsThePlayer) {
    Expect({
        {"link-circle",
         {{"Skill", 4, "LinkedSkill", "3"}, {"Skill", 5, "LinkedSkill", "2"}},
         "Skill.csv:4: LinkedSkill: lines 4 and 5 gate each other in a circle"},
        {"link-circle", {{"Skill", 3, "LinkedSkill", "1"}}, "Skill.csv:3: LinkedSkill: line 3 gates itself"},
        {"link-circle",
         {{"SkillEffectMaker", 2, "ToConnect", "1"}, {"SkillEffectMaker", 3, "ToConnect", "0"}},
         "SkillEffectMaker.csv:2: ToConnect: lines 2 and 3 start each other in a circle"},
        {"counted-goal",
         {{"Quest", 8, "Available", "1"}},
         "Quest.csv:8: Available: nothing in the game counts"},
        {"counted-goal", {{"Achivement", 6, "Available", "1"}}, "Achivement.csv:6: Available: nothing"},
        {"first-step", {{"Achivement", 4, "FirstSuccess", "301"}}, "Achivement.csv:4: FirstSuccess: "},
        {"boss-in-list",
         {{"Stage", 32, "Random", "1"}, {"Stage", 32, "MonsterKind", "3"}},
         "Stage.csv:32: Random: a boss drawn from a list leaves the list to stage 31"},
        {"boss-in-list",
         {{"Stage", 3, "MonsterKind", "3"}},
         "Stage.csv:3: MonsterKind: the race 3 holds the boss"},
        {"fixed-once", {{"Monster", 2, "SetedMonster", "10"}}, "Monster.csv:20: SetedMonster: "},
    });
}

// A box, a card or a calendar day shows what its claim pays.
TEST_F(Rules, RefuseWhatIsShownButNotPaid) {
    Expect({
        {"whole-count", {{"LoginPattern", 2, "ProductCount", "2.5"}}, "LoginPattern.csv:2: ProductCount: "},
        {"equip-one", {{"LoginPattern", 4, "ProductCount", "5"}}, "LoginPattern.csv:4: ProductCount: "},
        {"amount-held", {{"LoginPattern", 2, "ProductCount", "1e300"}}, "LoginPattern.csv:2: ProductCount: "},
        {"amount-held",
         {{"LoginPattern", 2, "ProductCount", "20000000"}},
         "LoginPattern.csv:2: ProductCount: "},
        {"amount-held", {{"Quest", 6, "RewardValue", "20000000"}}, "Quest.csv:6: RewardValue: "},
        {"amount-held", {{"Achivement", 2, "RewardValue", "20000000"}}, "Achivement.csv:2: RewardValue: "},
        {"amount-held", {{"ChargeShop", 2, "AddGoods", "20000000"}}, "ChargeShop.csv:2: AddGoods: "},
        {"one-reward",
         {{"LoginPattern", 2, "RewardCode", "CashFreeEquipPoint"}},
         "LoginPattern.csv:2: RewardCode: "},
        {"one-reward",
         {{"Quest", 2, "RewardKind", "EquipPointCoin"}},
         "Quest.csv:2: RewardKind: pays EquipPoint"},
        {"goods-picture",
         {{"LoginPattern", 2, "GoodsSpriteNum", "2"}},
         "LoginPattern.csv:2: GoodsSpriteNum: "},
        {"goods-picture",
         {{"LoginPattern", 4, "GoodsSpriteNum", "2"}},
         "LoginPattern.csv:4: GoodsSpriteNum: "},
        {"goods-picture", {{"PostItemCode", 3, "GoodsIndex", "0"}}, "PostItemCode.csv:3: GoodsIndex: "},
    });
}

// A text shows as the designer meant it.
TEST_F(Rules, RefuseWhatIsShownOtherwiseThanMeant) {
    Expect({
        {"suffix-order",
         {{"NumString", 3, "NumString", "K"}},
         "NumString.csv:3: NumString: \"K\" is already"},
        {"suffix-order", {{"NumString", 7, "NumString", "a"}}, "NumString.csv:7: NumString: "},
        {"suffix-order", {{"NumString", 7, "NumString", "zz"}}, "NumString.csv:8: NumString: "},
        {"suffix-order",
         {{"NumString", 2, "NumString", "천"},
          {"NumString", 3, "NumString", "백만"},
          {"NumString", 4, "NumString", "십억"},
          {"NumString", 5, "NumString", "조"}},
         ""},
        {"placeholder", {{"Weapon", 3, "Name_Kor", "{nickname}의 도끼"}}, "Weapon.csv:3: Name_Kor: "},
        {"placeholder", {{"Quest", 2, "QuestName_Kor", "장비 %1개 뽑기"}}, "Quest.csv:2: QuestName_Kor: "},
        {"placeholder",
         {{"PublicData", 42, "StringValue", "$cost 레벨입니다."}},
         "PublicData.csv:42: StringValue: "},
        {"line-break", {{"Weapon", 3, "Name_Kor", "두\\n줄"}}, "Weapon.csv:3: Name_Kor: "},
        {"line-break", {{"PublicData", 42, "StringValue", "이미\\n최고 레벨입니다."}}, "PublicData.csv:42: "},
    });
}

}  // namespace
}  // namespace data
