/*
 * Keeps the list of service limits, its documentation and the settings in step. One test renders
 * each limit as a table row and compares the rows with those in the document; the other feeds
 * settings to ServiceLimits and checks what is taken or refused.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "base/Assets.h"
#include "base/Settings.h"
#include "online/service/Limits.h"

namespace online {
namespace {

using testing::ElementsAreArray;

// The rows of the table that follows the line that begins with `header`.
std::vector<std::string> TableAfter(std::string_view document, std::string_view header) {
    std::ifstream file(base::Assets().Folder().parent_path() / "docs" / document);
    std::vector<std::string> rows;
    bool isInTable = false;
    for (std::string line; std::getline(file, line);) {
        // The header line itself is not a row, and the first line without a leading bar ends the
        // table. A missing file or header gives no rows, which then fails the comparison.
        if (line.starts_with(header))
            isInTable = true;
        else if (isInTable && !line.starts_with('|'))
            break;
        else if (isInTable && !line.starts_with("|---"))
            rows.push_back(line);
    }
    return rows;
}

TEST(LimitsTest, TheDocumentShowsEachLimitOfTheList) {
    std::vector<std::string> expected;
    for (const LimitInfo& limit : kServiceLimits) {
        expected.push_back(fmt::format("| `{}` | `{}` | {} | {} | {} | {} |", limit.setting, limit.flag,
                                       limit.byDefault, limit.unit, limit.meaning, limit.beyond));
    }
    // Order and number count as well as text, so a new limit needs its row at the same place.
    EXPECT_THAT(TableAfter("service.md", "| Setting | Flag |"), ElementsAreArray(expected));
}

TEST(LimitsTest, TheSettingsSetOnlyLimitsOfTheList) {
    base::Settings settings = base::Settings::Load(base::Assets());
    EXPECT_EQ(ServiceLimits::From(settings).accountBurst, settings.serviceLimits.at("account_burst"));

    settings.serviceLimits = {{"account_burst", 0.5}};
    EXPECT_THROW(ServiceLimits::From(settings), base::FatalError);
    // The misspelled name is deliberate: an unknown setting must throw rather than leave the
    // default in force unnoticed.
    settings.serviceLimits = {{"acount_burst", 5}};
    EXPECT_THROW(ServiceLimits::From(settings), base::FatalError);
    settings.serviceLimits = {};
    EXPECT_EQ(ServiceLimits::From(settings).accountBurst, 60);
}

}  // namespace
}  // namespace online
