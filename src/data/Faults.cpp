#include "data/Faults.h"

#include <fmt/core.h>

#include "base/Assets.h"
#include "base/Utf8.h"

namespace data {
namespace {

// Keeps the start, where the cell begins, and the end, which says what is wrong with it.
std::string Shortened(std::string reason) {
    if (reason.size() <= Faults::kLongestReason || base::CountCharacters(reason) <= Faults::kLongestReason) {
        return reason;
    }
    const std::u32string characters = base::DecodeUtf8(reason);
    constexpr std::size_t kKept = Faults::kLongestReason / 2;
    return base::EncodeUtf8(std::u32string_view(characters).substr(0, kKept)) + "…" +
           base::EncodeUtf8(std::u32string_view(characters).substr(characters.size() - kKept));
}

}  // namespace

std::uint64_t Faults::CellOf(std::string_view file, int line, std::string_view column) {
    const auto id = [this](std::string_view name) {
        const auto found = names_.find(name);
        return found != names_.end() ? found->second : names_.emplace(name, names_.size()).first->second;
    };
    return id(file) << 48 | id(column) << 32 | static_cast<std::uint32_t>(line);
}

void Faults::Add(std::string_view file, int line, std::string_view column, std::string reason) {
    if (line > 0 && !cells_.insert(CellOf(file, line, column)).second) return;
    if (++count_ > kListed) return;
    std::string place(file);
    if (line > 0) place += fmt::format(":{}", line);
    if (!column.empty()) place += fmt::format(": {}", column);
    listed_.push_back({std::move(place), Shortened(std::move(reason))});
}

void Faults::ThrowIfAny() const {
    if (count_ == 0) return;
    std::string message = fmt::format("The design data has {} fault{}:", count_, count_ == 1 ? "" : "s");
    for (const Fault& fault : listed_) message += fmt::format("\n{}: {}", fault.place, fault.reason);
    if (count_ > listed_.size()) message += fmt::format("\n... and {} more", count_ - listed_.size());
    throw base::FatalError(message);
}

}  // namespace data
