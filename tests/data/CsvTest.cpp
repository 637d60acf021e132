#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/Csv.h"

namespace data {
namespace {

// What a reader saw, written out so that two readings compare as a whole.
std::string Reading(const std::vector<std::string_view>& parts) {
    std::string seen;
    CsvReader reader([&](const CsvRecord& record) {
        seen += std::to_string(record.line) + ":";
        for (const std::string& cell : record.cells) seen += "[" + cell + "]";
        seen += "\n";
    });
    for (const std::string_view part : parts) reader.Feed(part);
    const CsvEnd end = reader.Finish();
    for (const int line : end.blankLines) seen += "blank " + std::to_string(line) + "\n";
    if (end.error) seen += "fault " + std::to_string(end.error->line) + ": " + end.error->reason;
    return seen;
}

// A large table comes in parts, and a part may end inside a letter, a quotation, a "\r\n" or the byte-order
// mark: it reads as the whole text does, wherever it is cut.
TEST(CsvReader, ReadsTheSameWhereverTheTextIsCut) {
    const std::string_view kTexts[] = {
        "\xEF\xBB\xBFItemName,notes\r\n\"두 줄,\r\n\"\"인용\"\"\",x\r\n\r\n,\r\n끝,1\r\n",
        "a,b\rc,d\n\ne,f",
        "a,b\n\"c\nd\",e\n\"never closed,f\n",
        "a,b\nc,\"d\"x\ne,f\n",
        "a,b\nc,\xC3\n",
    };
    ASSERT_EQ(Reading({kTexts[0]}),
              "1:[ItemName][notes]\n2:[두 줄,\n\"인용\"][x]\n6:[끝][1]\nblank 4\nblank 5\n");
    for (const std::string_view text : kTexts) {
        SCOPED_TRACE(text);
        const std::string whole = Reading({text});
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            ASSERT_EQ(Reading({text.substr(0, cut), text.substr(cut)}), whole) << "cut at " << cut;
        }
        std::vector<std::string_view> bytes;
        for (size_t at = 0; at < text.size(); ++at) bytes.push_back(text.substr(at, 1));
        EXPECT_EQ(Reading(bytes), whole);
    }
}

}  // namespace
}  // namespace data
