/*
 * Compares the rows that a save names with the row counts of the tables, and refuses the save when
 * some lie past the end. NamedRows says where each key keeps its row numbers, AddRowsOf collects
 * those out of range, and RefuseMissingRows gathers them by table into one error. It only reads
 * the stored values, so the save and the live state stay as they were.
 */
#include "frame/SavedRows.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "base/Assets.h"
#include "data/Tables.h"
#include "frame/SavedState.h"
#include "storage/SaveFile.h"

namespace saved {
namespace {

// More would not fit the message window; standard error has them all the same.
constexpr int kShownRuns = 8;

struct Named {
    SaveKey key;
    // The table whose rows the key names.
    std::string_view table;
    int rowCount;
    // The field of each record that holds its row; empty where the record's place in the list is its row.
    std::string_view field;
};

// Several keys may share a table, such as EquipDic and EquipDataList; their rows end up in one
// line of the message.
std::vector<Named> NamedRows() {
    return {
        {SaveKey::EquipDic, "Weapon", Dravik_Weapon::CountEntities(), "Num"},
        {SaveKey::EquipDataList, "Weapon", Dravik_Weapon::CountEntities(), "Num"},
        {SaveKey::RuneDic, "Rune", Dravik_Rune::CountEntities(), "idNum"},
        {SaveKey::RuneDataList, "Rune", Dravik_Rune::CountEntities(), "idNum"},
        {SaveKey::BuffCardDataList, "BuffCard", Dravik_BuffCard::CountEntities(), "BuffCardNum"},
        {SaveKey::MercenaryDataList, "Mercenary", Dravik_Mercenary::CountEntities(), {}},
        {SaveKey::PetDataList, "Pet", Dravik_Pet::CountEntities(), {}},
        {SaveKey::ArtifactDataList, "Artifact", Dravik_Artifact::CountEntities(), {}},
        {SaveKey::SkillList, "Skill", Dravik_Skill::CountEntities(), {}},
        {SaveKey::QuestDataList, "Quest", Dravik_Quest::CountEntities(), {}},
        {SaveKey::AchiveDataList, "Achivement", Dravik_Achivement::CountEntities(), {}},
        {SaveKey::PlayerData, "Vip", Dravik_Vip::CountEntities(), "VipLv"},
    };
}

// A value of the wrong shape is no row: loading replaces it.
void AddRowsOf(const Json& value, const Named& named, std::set<int>& rows) {
    const auto add = [&](const Json& record) {
        if (!record.is_object() || !record.contains(named.field)) return;
        const Json& row = record.at(std::string(named.field));
        // Compared in 64 bits and capped only afterwards, so a huge number is not narrowed into a
        // valid row. With 45 rows, 44 passes and 45 is noted; negative numbers are not reported.
        if (row.is_number_integer() && row.get<std::int64_t>() >= named.rowCount)
            rows.insert(static_cast<int>(std::min<std::int64_t>(row.get<std::int64_t>(), INT32_MAX)));
    };
    // This value is a single record. The loop below would take its fields for records.
    if (named.key == SaveKey::PlayerData) return add(value);
    if (value.is_object()) {
        // Iterating over a Json object gives its values, so the dictionary's keys play no part.
        for (const Json& record : value) add(record);
    } else if (value.is_array() && named.field.empty()) {
        // With 45 rows and a list of 48 records, this notes 45, 46 and 47.
        for (int row = named.rowCount; row < std::ssize(value); ++row) rows.insert(row);
    } else if (value.is_array()) {
        for (const Json& record : value) add(record);
    }
}

// "45 to 47, 52".
std::string Runs(const std::set<int>& rows) {
    // The set is sorted and free of duplicates, so neighbours in it are enough to find a run.
    std::string text;
    int shown = 0;
    for (auto row = rows.begin(); row != rows.end(); ++shown) {
        int last = *row;
        auto next = std::next(row);
        while (next != rows.end() && *next == last + 1) last = *next++;
        // Reached at the ninth run. The number given counts the remaining rows, not the remaining
        // runs.
        if (shown == kShownRuns) return text + fmt::format(" and {} more", std::distance(row, rows.end()));
        text += fmt::format("{}{}", text.empty() ? "" : ", ", *row);
        if (last > *row) text += fmt::format(" to {}", last);
        row = next;
    }
    return text;
}

}  // namespace

void RefuseMissingRows(const storage::SaveFile& file, const std::filesystem::path& folder) {
    std::map<std::string_view, std::pair<int, std::set<int>>> missing;
    for (const Named& named : NamedRows()) {
        // A key that the save lacks names no rows.
        const std::optional<Json> value = file.Load(NameOf(named.key));
        if (!value) continue;
        std::set<int> rows;
        AddRowsOf(*value, named, rows);
        if (rows.empty()) continue;
        auto& [rowCount, all] = missing[named.table];
        rowCount = named.rowCount;
        // Rows already noted under another key of the same table are not added twice.
        all.merge(rows);
    }
    if (missing.empty()) return;
    // rule: save-rows
    // The folder on a line of its own, so that a long one wraps alone.
    std::string message = fmt::format(
        "The save names rows that the tables no longer have:\n{}\n"
        "It was left as it is: put the rows back at the end of their tables, "
        "or play with another data folder.",
        folder.string());
    for (const auto& [table, rows] : missing) {
        const auto& [rowCount, needed] = rows;
        message += fmt::format("\ntables/{}.csv: the save needs row{} {} (counted from 0, as idNum counts);",
                               table, needed.size() == 1 ? "" : "s", Runs(needed));
        message += fmt::format(" the table has {} row{}", rowCount, rowCount == 1 ? "" : "s");
    }
    // Thrown once all keys have been looked at, so a single message covers every table.
    throw base::FatalError(base::Refusal::DesignData, folder, message);
}

}  // namespace saved
