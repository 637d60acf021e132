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
    Parser() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL); }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    Csv Parse(std::string_view text) {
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
        return std::move(result_);
    }

private:
    static bool IsText(std::string_view line) {
        return line.find('\0') == line.npos && utf8::is_valid(line.begin(), line.end());
    }

    static void OnCell(void* bytes, size_t size, void* self) {
        std::string& cell = static_cast<Parser*>(self)->record_.cells.emplace_back();
        if (size > 0) cell.assign(static_cast<const char*>(bytes), size);
    }

    static void OnRecord(int, void* self) { static_cast<Parser*>(self)->EndRecord(); }

    void EndRecord() {
        const size_t width = record_.cells.size();
        if (std::ranges::all_of(record_.cells, &std::string::empty)) {
            result_.blankLines.push_back(record_.line);
        } else {
            result_.records.push_back(std::move(record_));
        }
        record_ = {};
        record_.cells.reserve(width);
    }

    bool Feed(std::string_view bytes) {
        return csv_parse(&parser_, bytes.data(), bytes.size(), OnCell, OnRecord, this) == bytes.size();
    }

    static Csv Fail(int line, std::string reason) { return {.error = CsvError{line, std::move(reason)}}; }

    csv_parser parser_;
    CsvRecord record_;
    Csv result_;
};

}  // namespace

Csv ParseCsv(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return Parser().Parse(text);
}

}  // namespace data
