#pragma once

#include <functional>
#include <memory>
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
// and rows without content (which are dropped). The text comes a part at a time, cut anywhere, so that a
// large table is never held whole; each record goes to `onRecord` as soon as it is read, and is reused for
// the next one. Reading stops at the first fault of the layout.
class CsvReader final {
public:
    explicit CsvReader(std::function<void(const CsvRecord&)> onRecord);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // False once a fault has been found, after which the rest need not be read.
    bool Feed(std::string_view part);
    CsvEnd Finish();

private:
    class Parser;
    std::unique_ptr<Parser> parser_;
};

}  // namespace data
