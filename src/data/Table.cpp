/*
 * Loads design tables from CSV files into typed rows and builds the indexes behind the row
 * lookups. Schema.def is included twice under different macros: first to make a column list for
 * each row class, then to instantiate the templates. Load runs a Reader, which sees rows only as
 * void pointers and fills them through each column's field function, then passes the rows to
 * Replace. Rows given to ReplaceTable take the same last step, so both ways end with the same
 * indexes.
 */
#include "data/Table.h"

#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "base/Assets.h"
#include "data/Column.h"
#include "data/Csv.h"

namespace data {
namespace {

// Cut from the class name to get the file name: Dravik_Weapon is read from tables/Weapon.csv.
constexpr std::string_view kClassPrefix = "Dravik_";

// Untyped, so that the reader below is compiled once and not for every table.
struct Column {
    std::string_view name;
    // The cast inside is unchecked, so the row must be of the class whose schema holds this
    // column.
    Field (*field)(void* row);
    Limit limit;
};

// Declared without a body, so that Load does not compile for a class that Schema.def leaves out.
template <class R>
struct Schema;

// The column list starts with name, which Tables.h likewise puts into each class itself. END_TABLE
// closes both the array and the struct.
#define TABLE(Class)                                       \
    template <>                                            \
    struct Schema<Class> {                                 \
        using R = Class;                                   \
        static constexpr std::string_view kClass = #Class; \
        static constexpr Column kColumns[] = { COLUMN(Text, name)
// The lambda captures nothing and so converts to a plain function pointer. The arguments after the
// name initialize the limit.
#define COLUMN(Type, Name, ...) \
    {#Name, [](void* row) -> Field { return &static_cast<R*>(row)->Name; }, __VA_ARGS__},
#define MEMBERS(...)
// clang-format off
#define END_TABLE };};
// clang-format on
#include "data/Schema.def"

// Reads one file, cell by cell, into rows whose type it does not know.
class Reader final {
public:
    // Good for one file only: header_ and places_ start empty and are never reset.
    Reader(std::span<const Column> columns, Source& source, const ResourceProbe& resources, Faults& faults)
        : columns_(columns), source_(source), resources_(resources), faults_(faults) {}

    // Asks `reserve` for room for at most so many rows and `add` for each row to fill. Returns false if the
    // layout is broken, and with it every row.
    bool Read(const base::Assets& assets, std::string_view table, const std::function<void(size_t)>& reserve,
              const std::function<void*()>& add) {
        // Drops the line numbers of an earlier load. Reject lowers isReadable later if need be.
        source_ = {.file = fmt::format("tables/{}.csv", table), .isReadable = true};
        CsvReader csv([&](const CsvRecord& record) {
            if (header_.empty()) {
                header_ = record.cells;
                FindColumns(record.line);
            } else {
                // The row is added before its cells are checked, so that even a refused row keeps
                // its place beside its entry in source_.lines.
                ReadRow(record, add());
            }
        });
        try {
            // Counted first, so that the rows are made in place rather than moved as they grow.
            size_t lines = 0;
            assets.ReadInParts(source_.file, [&](std::string_view part) {
                lines += std::ranges::count(part, '\n');
                return true;
            });
            // The last line may end without a newline: a header and two rows can hold 2 newlines,
            // and 3 places are reserved.
            reserve(lines + 1);
            assets.ReadInParts(source_.file, [&](std::string_view part) { return csv.Feed(part); });
        } catch (const base::FatalError&) {
            // rule: table-readable
            Reject(0, {},
                   IsFile(assets) ? "the table is missing or cannot be read"
                                  : "is a folder, a pipe or a device, not a file");
            return false;
        }
        CsvEnd end = csv.Finish();
        // rule: column-names
        if (!end.error && header_.empty()) end.error = CsvError{1, "the column names are missing"};
        if (end.error) {
            Reject(end.error->line, {}, end.error->reason);
            // Load drops the rows when this returns false, so their line numbers go too.
            source_.lines.clear();
            return false;
        }
        source_.blankLines = std::move(end.blankLines);
        return true;
    }

private:
    // A path that is not found counts as a file here, so that the caller picks the message about a
    // missing table. With the error code, a failed check does not throw inside the catch block.
    bool IsFile(const base::Assets& assets) const {
        const auto path = assets.Find(source_.file);
        std::error_code error;
        return !path || std::filesystem::is_regular_file(*path, error);
    }

    void ReadRow(const CsvRecord& record, void* row) {
        // Taken before the push, so the first row after the header gets 0.
        const int position = static_cast<int>(source_.lines.size());
        source_.lines.push_back(record.line);
        // rule: cell-count
        if (record.cells.size() != header_.size()) {
            // The row stays, with its fields at their defaults. Reading on could index past the
            // end of a short record.
            return Reject(record.line, {},
                          fmt::format("{} cells, but the first line names {} columns", record.cells.size(),
                                      header_.size()));
        }
        for (const auto& [column, place] : places_) {
            const Cell cell{record.cells[place], position, column->limit, resources_};
            // A refused cell is added to the faults without Reject, so the table stays readable
            // and the other cells are still read.
            if (auto refusal = ReadCell(cell, column->field(row))) {
                faults_.Add(source_.file, record.line, column->name, std::move(*refusal));
            }
        }
    }

    // Columns may come in any order, and designers may add their own.
    void FindColumns(int line) {
        // Goes through the wanted columns, not the header, so a column that designers added gets
        // no place and is not read. With the header "Grade,name", name gets place 1.
        for (const Column& column : columns_) {
            const auto count = std::ranges::count(header_, column.name);
            if (count == 1) {
                places_.emplace_back(&column, std::ranges::find(header_, column.name) - header_.begin());
            } else {
                // rule: column-names
                Reject(line, column.name, count == 0 ? "the column is missing" : "the column is repeated");
            }
        }
    }

    void Reject(int line, std::string_view column, std::string reason) {
        source_.isReadable = false;
        faults_.Add(source_.file, line, column, std::move(reason));
    }

    std::span<const Column> columns_;
    Source& source_;
    const ResourceProbe& resources_;
    Faults& faults_;
    std::vector<std::string> header_;
    std::vector<std::pair<const Column*, size_t>> places_;
};

}  // namespace

template <class R>
void Table<R>::Load(const base::Assets& assets, const ResourceProbe& resources, Faults& faults) {
    Reader reader(Schema<R>::kColumns, source, resources, faults);
    // Filled apart from the table, which keeps its old rows until Replace.
    std::vector<R> rows;
    const bool isRead = reader.Read(
        assets, Schema<R>::kClass.substr(kClassPrefix.size()), [&](size_t most) { rows.reserve(most); },
        [&] { return &rows.emplace_back(); });
    // Replace runs even after a failure, so that the table ends up empty rather than with its old
    // rows.
    if (!isRead) rows.clear();
    Replace(std::move(rows));
}

// Row pointers and references handed out earlier are invalid after this, since the old rows are
// destroyed.
template <class R>
void Table<R>::Replace(std::vector<R> rows) {
    byStageKey.clear();
    suffixes.clear();
    rows_ = std::move(rows);
    Row<R>::rows_ = rows_;
    // The index keeps a view of rows_, so it is built after the move. Of rows with the same key it
    // finds the first.
    byKey.Build(rows_);
    for (int position = 0; R & row : rows_) {
        row.Index = position++;
        // Compiled only for classes that have the field. try_emplace keeps the first row of a
        // repeated stage key, as byKey does.
        if constexpr (requires { row.CurrentStageStr; }) byStageKey.try_emplace(row.CurrentStageStr, &row);
        if constexpr (requires { row.SetedMonster; }) byStageKey.try_emplace(row.SetedMonster, &row);
        if constexpr (requires { row.NumString; }) suffixes.emplace_back(row.NumString);
    }
}

// Leaves Table<R>::source alone, which still describes the last file loaded.
template <class R>
void ReplaceTable(std::vector<R> rows) {
    Table<R>::Replace(std::move(rows));
}

// Null for an unknown key, and for any key if the class has no keyName, as its index then has no
// slots.
template <class R>
const R* Row<R>::FindKey(std::string_view key) {
    return Table<R>::byKey.Find(key);
}

template <class R>
const R& Row<R>::AtKey(std::string_view key) {
    const R* row = FindKey(key);
    if (!row) ThrowNoRow(fmt::format("with the key \"{}\"", key));
    return *row;
}

template <class R>
void Row<R>::ThrowNoRow(const std::string& where) {
    throw std::out_of_range(fmt::format("{} has no row {}", Schema<R>::kClass, where));
}

// The member bodies are in this file, so they are instantiated here for each listed class. Columns
// and members add nothing to that.
#define TABLE(Class)             \
    template class Row<Class>;   \
    template class Table<Class>; \
    template void ReplaceTable(std::vector<Class>);
#define COLUMN(...)
#define MEMBERS(...)
#define END_TABLE
#include "data/Schema.def"

}  // namespace data
