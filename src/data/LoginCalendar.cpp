/*
 * Fills the login event table, either from a file of its own or by laying the loaded pattern over
 * one half month after another. The pattern must therefore be loaded first. The made days and
 * their source lines grow side by side, one line for each day, which is how a fault in a day finds
 * its place in the pattern's file.
 */
#include "data/LoginCalendar.h"

#include <fmt/core.h>

#include <chrono>
#include <filesystem>

#include "base/Assets.h"
#include "data/Table.h"

namespace data {
namespace {

using namespace std::chrono;

constexpr year_month kFirstMonth = 2026y / December;
// Ten years and one month more, since both the first and the last December count: 121.
constexpr int kMonths = 10 * 12 + 1;

std::string DateText(year_month_day day) {
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

}  // namespace

void LoadLoginCalendar(const base::Assets& assets, const ResourceProbe& resources, Faults& faults) {
    const std::string own = "tables/LoginEvent.csv";
    std::error_code error;
    // With the error code, a failed lookup counts as no file instead of throwing.
    if (std::filesystem::exists(assets.Folder() / own, error)) {
        return Table<Dravik_LoginEvent>::Load(assets, resources, faults);
    }
    // Made here rather than in the build, so that an edit of the pattern counts at the next start.
    const Source& pattern = Table<Dravik_LoginPattern>::source;
    Source& source = Table<Dravik_LoginEvent>::source;
    // A fresh value also drops the lines of an earlier load, which would shift those added below.
    source = {.file = pattern.file, .isReadable = pattern.isReadable};
    const auto rows = Dravik_LoginPattern::All();
    // The pattern's own rule speaks of its length.
    if (std::ssize(rows) < kLongestHalfMonth) {
        // Too few rows would be read past their end below, so the calendar is left empty and
        // marked as unreadable.
        source.isReadable = false;
        return Table<Dravik_LoginEvent>::Replace({});
    }
    std::vector<Dravik_LoginEvent> days;
    days.reserve(kMonths * 31);
    for (int offset = 0; offset < kMonths; ++offset) {
        const year_month month = kFirstMonth + months(offset);
        const unsigned last =
            static_cast<unsigned>(year_month_day_last(month.year(), month_day_last(month.month())).day());
        // The second half has 13 to 16 days, depending on the month's last.
        for (const auto& [first, end] : {std::pair{1u, 15u}, std::pair{16u, last}}) {
            const std::string start = DateText(month / day(first)), lastDate = DateText(month / day(end));
            for (unsigned date = first; date <= end; ++date) {
                // Both halves start at the pattern's first row: the 20th takes row 4 and has
                // LoginCount 5.
                const Dravik_LoginPattern& reward = rows[date - first];
                days.push_back({.StartDate = start,
                                .LastDate = lastDate,
                                .LoginCount = static_cast<int>(date - first + 1),
                                .ProductLv = reward.ProductLv,
                                .ProductGrade = reward.ProductGrade,
                                .ProductCount = reward.ProductCount,
                                .keyName = reward.keyName,
                                .GoodsSpriteNum = reward.GoodsSpriteNum,
                                .RewardCode = reward.RewardCode});
                days.back().name = reward.name;
                days.back().idNum = std::ssize(days) - 1;
                source.lines.push_back(pattern.lines[reward.Index]);
            }
        }
    }
    Table<Dravik_LoginEvent>::Replace(std::move(days));
}

}  // namespace data
