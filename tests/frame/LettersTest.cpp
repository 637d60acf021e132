#include <gmock/gmock.h>

#include "app/GameInstance.h"
#include "support/TableCopy.h"

namespace {

using testing::HasSubstr;

// A letter that none of the fonts has would be shown as "?", so a start with one in a shown text is refused;
// one that only a fallback face has, such as an emoji or a rare syllable, is shown and allowed.
TEST(Letters, AShownTextHoldsOnlyLettersThatAFontHas) {
    const struct {
        std::string table;
        int line;
        std::string column, value, fault;
    } cases[] = {
        {"Weapon", 3, "Name_Kor", "도끼\U00013000",
         "Weapon.csv:3: Name_Kor: \"\U00013000\" (U+13000) is in none"},
        {"Quest", 2, "QuestName_Kor", "장비 \uE000 뽑기", "Quest.csv:2: QuestName_Kor: \"\uE000\" (U+E000)"},
        {"PublicData", 42, "StringValue", "이미 최고\U00013000", "PublicData.csv:42: StringValue: "},
        {"Weapon", 3, "Name_Kor", "뷁 도끼 😀", ""},
    };
    for (const auto& [table, line, column, value, fault] : cases) {
        const tests::TableCopy copy({"figures", "settings.toml"});
        copy.SetCell(table, line, column, value);
        const tests::TempFolder data;
        std::string faults;
        try {
            app::GameInstance game({.dataFolder = data.Path(), .assetsFolder = copy.Folder()});
        } catch (const base::FatalError& error) {
            faults = error.what();
        }
        if (fault.empty()) {
            EXPECT_EQ(faults, "") << value;
        } else {
            EXPECT_THAT(faults, HasSubstr(fault)) << value;
        }
    }
}

}  // namespace
