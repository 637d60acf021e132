#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/Assets.h"
#include "base/TempFolder.h"

namespace tests {

// An assets folder with a copy of the shipped tables that a test may damage. What it lacks is found among
// what the build rendered.
class TableCopy final {
public:
    // With which the shipped tables begin, so that spreadsheets take them for UTF-8.
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // Also copies these files and folders of the assets, such as "figures".
    explicit TableCopy(std::initializer_list<std::string_view> more = {})
        : TableCopy(base::Assets().Folder() / "tables", more) {}

    // Of other tables than the shipped ones.
    explicit TableCopy(const std::filesystem::path& tables,
                       std::initializer_list<std::string_view> more = {}) {
        const std::filesystem::path shipped = base::Assets().Folder();
        for (const std::string_view name : more) {
            std::filesystem::copy(shipped / name, folder_.Path() / name,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::copy(tables, folder_.Path() / "tables");
    }

    const std::filesystem::path& Folder() const { return folder_.Path(); }
    const base::Assets& Assets() const { return assets_; }

    std::filesystem::path PathOf(const std::string& table) const {
        return folder_.Path() / "tables" / (table + ".csv");
    }
    std::string Read(const std::string& table) const { return assets_.Read("tables/" + table + ".csv"); }
    void Write(const std::string& table, const std::string& text) const {
        folder_.Write(PathOf(table), text);
    }

    // Line 1 holds the column names. No cell up to the one that is set may be quoted. A byte-order mark
    // stays where it is.
    void SetCell(const std::string& table, int line, const std::string& column,
                 const std::string& value) const {
        std::string text = Read(table);
        const std::string mark(text.starts_with(kByteOrderMark) ? kByteOrderMark : std::string_view());
        text.erase(0, mark.size());
        const std::string header = "," + text.substr(0, text.find('\n')) + ",";
        size_t start = 0;
        for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
        for (const char c : header.substr(0, header.find("," + column + ","))) {
            if (c == ',') start = text.find(',', start) + 1;
        }
        Write(table, mark + text.replace(start, text.find_first_of(",\n", start) - start, value));
    }

    // Keeps the column names and the first `rows` rows.
    void CutTo(const std::string& table, int rows) const {
        const std::string text = Read(table);
        size_t end = 0;
        for (int line = 0; line <= rows; ++line) end = text.find('\n', end) + 1;
        Write(table, text.substr(0, end));
    }

private:
    TempFolder folder_;
    base::Assets assets_{folder_.Path()};
};

}  // namespace tests
