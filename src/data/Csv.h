#pragma once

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

struct Csv {
    std::vector<CsvRecord> records;
    std::vector<int> blankLines;  // where the dropped rows without content start
    std::optional<CsvError> error;
};

// Takes what spreadsheets write: a byte-order mark, any line ends, quoted line breaks (which become "\n")
// and rows without content (which are dropped).
Csv ParseCsv(std::string_view text);

}  // namespace data
