#include "data/Csv.h"

#include <csv.h>
#include <utf8.h>

#include <algorithm>

namespace data {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Removes the first line from the text and returns it without its end.
std::string_view TakeLine(std::string_view& text) {
    // One pass; find_first_of would search the two ends for every byte.
    const size_t length =
        std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; }) - text.begin();
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

// Feeds libcsv one line at a time, since it does not count lines itself.
class Parser final {
public:
    explicit Parser(const std::function<void(const CsvRecord&)>& onRecord) : onRecord_(onRecord) {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    CsvEnd Parse(std::string_view text) {
        for (int number = 1; !text.empty(); ++number) {
            const std::string_view line = TakeLine(text);
            // rule: utf8
            if (!IsText(line)) return Fail(number, "not UTF-8 text; save the file as \"CSV UTF-8\"");
            if (record_.line == 0) record_.line = number;
            // rule: quotes
            if (!Feed(line) || !Feed("\n")) return Fail(record_.line, "a misplaced quotation mark");
        }
        if (csv_fini(&parser_, nullptr, nullptr, nullptr) != 0) {
            // rule: quotes
            return Fail(record_.line, "a quotation that is never closed");
        }
        return std::move(end_);
    }

private:
    static bool IsText(std::string_view line) {
        return line.find('\0') == line.npos && utf8::is_valid(line.begin(), line.end());
    }

    // The cells' strings are kept from record to record, so that a row costs no allocation of its own.
    static void OnCell(void* bytes, size_t size, void* self) {
        Parser& parser = *static_cast<Parser*>(self);
        std::vector<std::string>& cells = parser.record_.cells;
        if (parser.width_ == cells.size()) cells.emplace_back();
        std::string& cell = cells[parser.width_++];
        if (size > 0) {
            cell.assign(static_cast<const char*>(bytes), size);
        } else {
            cell.clear();
        }
    }

    static void OnRecord(int, void* self) { static_cast<Parser*>(self)->EndRecord(); }

    void EndRecord() {
        record_.cells.resize(width_);
        if (std::ranges::all_of(record_.cells, &std::string::empty)) {
            end_.blankLines.push_back(record_.line);
        } else {
            onRecord_(record_);
        }
        record_.line = 0;
        width_ = 0;
    }

    bool Feed(std::string_view bytes) {
        return csv_parse(&parser_, bytes.data(), bytes.size(), OnCell, OnRecord, this) == bytes.size();
    }

    CsvEnd Fail(int line, std::string reason) {
        end_.error = CsvError{line, std::move(reason)};
        return std::move(end_);
    }

    const std::function<void(const CsvRecord&)>& onRecord_;
    csv_parser parser_;
    CsvRecord record_;
    size_t width_ = 0;  // cells of the record so far
    CsvEnd end_;
};

}  // namespace

CsvEnd ParseCsv(std::string_view text, const std::function<void(const CsvRecord&)>& onRecord) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return Parser(onRecord).Parse(text);
}

}  // namespace data
