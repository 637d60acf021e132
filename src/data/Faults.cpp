/*
 * Gathers faults as finished text and turns them into one exception. Adding drops a repeated fault
 * of a cell, counts the others and keeps the text of the first ones up to a limit, with long cells
 * shortened on the way in. The final throw lists the kept ones and derives the number of the rest
 * from the count.
 */
#include "data/Faults.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/Assets.h"
#include "base/Utf8.h"

namespace data {
namespace {

// A cell stands in a reason in quotes, or as a number without spaces. A long one is cut to its start, so that
// the place before it and what is wrong after it stay in sight.
std::string Shortened(std::string_view reason) {
    std::string shown;
    while (!reason.empty()) {
        size_t end = 1;
        if (reason.front() == '"') {
            // Without a closing quote the search gives npos, and the part runs to the end of the
            // reason.
            end = std::min(reason.find('"', 1), reason.size() - 1) + 1;
        } else if (reason.front() != ' ') {
            end = std::min(reason.find_first_of(" \""), reason.size());
        }
        const std::string_view part = reason.substr(0, end);
        reason.remove_prefix(end);
        // Bytes are compared first because text never has more characters than bytes, which spares
        // most parts the count. The two extra characters are the quotes.
        if (part.size() <= Faults::kLongestCell || base::CountCharacters(part) <= Faults::kLongestCell + 2) {
            shown += part;
            continue;
        }
        shown += base::TruncateCharacters(part, Faults::kLongestCell) + "…";
        // The cut took the closing quote along, so it is put back; a lone quote is no pair.
        if (part.size() > 1 && part.front() == '"' && part.back() == '"') shown += '"';
    }
    // A cell of many short quotations is cut in the middle of the whole.
    if (shown.size() <= Faults::kLongestReason || base::CountCharacters(shown) <= Faults::kLongestReason) {
        return shown;
    }
    // Cut by characters, as a cut between bytes could split one.
    const std::u32string characters = base::DecodeUtf8(shown);
    const std::u32string_view whole = characters;
    constexpr size_t kHalf = Faults::kLongestReason / 2;
    return base::EncodeUtf8(whole.substr(0, kHalf)) + "…" +
           base::EncodeUtf8(whole.substr(whole.size() - kHalf));
}

}  // namespace

std::uint32_t Faults::IdOf(std::string_view name) {
    const auto found = names_.find(name);
    if (found != names_.end()) return found->second;
    return names_.emplace(name, static_cast<std::uint32_t>(names_.size())).first->second;
}

bool Faults::IsKnown(std::string_view file, int line, std::string_view column) {
    // The file's number fills the upper 32 bits and the column's the lower, so no two cells of a
    // line share a key.
    std::vector<bool>& lines = lines_[std::uint64_t{IdOf(file)} << 32 | IdOf(column)];
    if (static_cast<std::size_t>(line) >= lines.size()) lines.resize(line + 1);
    if (lines[line]) return true;
    lines[line] = true;
    return false;
}

void Faults::Add(std::string_view file, int line, std::string_view column, std::string reason) {
    if (line > 0 && IsKnown(file, line, column)) return;
    // Counts on past the limit: 250 faults give 100 lines and "... and 150 more".
    if (++count_ > kListed) return;
    std::string place(file);
    if (line > 0) place += fmt::format(":{}", line);
    if (!column.empty()) place += fmt::format(": {}", column);
    listed_.push_back({std::move(place), Shortened(reason)});
}

void Faults::ThrowIfAny() const {
    if (count_ == 0) return;
    std::string message = fmt::format("The design data has {} fault{}:", count_, count_ == 1 ? "" : "s");
    for (const Fault& fault : listed_) message += fmt::format("\n{}: {}", fault.place, fault.reason);
    if (count_ > listed_.size()) message += fmt::format("\n... and {} more", count_ - listed_.size());
    throw base::FatalError(base::Refusal::DesignData, {}, message);
}

}  // namespace data
