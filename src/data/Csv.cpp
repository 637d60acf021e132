#include "data/Csv.h"

#include <csv.h>
#include <utf8.h>

#include <algorithm>

namespace data {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// Feeds libcsv one line at a time, since it does not count lines itself.
class CsvReader::Parser final {
public:
    explicit Parser(std::function<void(const CsvRecord&)> onRecord) : onRecord_(std::move(onRecord)) {
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    }
    ~Parser() { csv_free(&parser_); }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    bool Feed(std::string_view part) {
        if (part.empty()) return !end_.error;
        // A "\r\n" cut between two parts is one line end.
        if (isAfterReturn_ && part.starts_with('\n')) part.remove_prefix(1);
        isAfterReturn_ = false;
        while (!end_.error) {
            // One pass; find_first_of would search the two ends for every byte.
            const auto end = std::ranges::find_if(part, [](char c) { return c == '\r' || c == '\n'; });
            if (end == part.end()) {
                line_.append(part);
                return true;
            }
            const size_t length = end - part.begin();
            std::string_view line = part.substr(0, length);
            if (!line_.empty()) line = line_.append(line);
            const bool isReturn = *end == '\r';
            part.remove_prefix(length + 1);
            if (isReturn && part.starts_with('\n')) part.remove_prefix(1);
            isAfterReturn_ = isReturn && part.empty();
            ReadLine(line);
            line_.clear();
        }
        return false;
    }

    CsvEnd Finish() {
        if (!line_.empty() && !end_.error) ReadLine(line_);
        if (!end_.error && csv_fini(&parser_, nullptr, nullptr, nullptr) != 0) {
            // rule: quotes
            Fail(record_.line, "a quotation that is never closed");
        }
        return std::move(end_);
    }

private:
    void ReadLine(std::string_view line) {
        ++number_;
        if (number_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
        // rule: utf8
        if (!IsText(line)) return Fail(number_, "not UTF-8 text; save the file as \"CSV UTF-8\"");
        if (record_.line == 0) record_.line = number_;
        // rule: quotes
        if (!FeedLibcsv(line) || !FeedLibcsv("\n")) Fail(record_.line, "a misplaced quotation mark");
    }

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

    bool FeedLibcsv(std::string_view bytes) {
        return csv_parse(&parser_, bytes.data(), bytes.size(), OnCell, OnRecord, this) == bytes.size();
    }

    void Fail(int line, std::string reason) { end_.error = CsvError{line, std::move(reason)}; }

    std::function<void(const CsvRecord&)> onRecord_;
    csv_parser parser_;
    CsvRecord record_;
    size_t width_ = 0;  // cells of the record so far
    CsvEnd end_;
    std::string line_;  // begun in an earlier part
    bool isAfterReturn_ = false;
    int number_ = 0;  // of the last line read
};

CsvReader::CsvReader(std::function<void(const CsvRecord&)> onRecord)
    : parser_(std::make_unique<Parser>(std::move(onRecord))) {}

CsvReader::~CsvReader() = default;

bool CsvReader::Feed(std::string_view part) {
    return parser_->Feed(part);
}

CsvEnd CsvReader::Finish() {
    return parser_->Finish();
}

}  // namespace data
