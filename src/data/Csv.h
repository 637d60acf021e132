#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct CsvRecord {
    int line = 0;  // where the record starts, counted from 1
    std::vector<std::string> cells;
};

struct CsvError {
    int line = 0;
    std::string reason;
};

struct CsvEnd {
    std::vector<int> blankLines;  // where the dropped rows without content start
    std::optional<CsvError> error;
};

// Takes what spreadsheets write: a byte-order mark, any line ends, quoted line breaks (which become "\n")
// and rows without content (which are dropped). Hands each record to `onRecord` as soon as it is read, so
// that a large table is never held twice, and stops at the first fault of the layout. The record is reused
// for the next one.
CsvEnd ParseCsv(std::string_view text, const std::function<void(const CsvRecord&)>& onRecord);

}  // namespace data
