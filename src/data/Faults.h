#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

// Collects what is wrong with the tables, so that a designer hears of everything at once.
class Faults final {
public:
    // Listed in full; the rest are counted. A table of millions of faults would otherwise make a message of
    // hundreds of megabytes that no one reads to its end.
    static constexpr std::size_t kListed = 100;
    // The characters of a cell that a reason shows, so that its line fits a screen.
    static constexpr std::size_t kLongestCell = 40;
    static constexpr std::size_t kLongestReason = 200;

    // Line 0 and an empty column mean the file as a whole. Only a cell's first fault is kept: further ones
    // follow from it.
    void Add(std::string_view file, int line, std::string_view column, std::string reason);

    // Throws base::FatalError with one line for each listed fault.
    void ThrowIfAny() const;

private:
    struct Fault {
        std::string place;
        std::string reason;
    };

    // Whether a fault of the cell was added before.
    bool IsKnown(std::string_view file, int line, std::string_view column);
    std::uint32_t IdOf(std::string_view name);

    std::vector<Fault> listed_;
    std::size_t count_ = 0;
    // The lines with a fault, for each file and column: a bit a line, where a table of millions of faults
    // would take gigabytes as a set of cells.
    std::unordered_map<std::uint64_t, std::vector<bool>> lines_;
    std::map<std::string, std::uint32_t, std::less<>> names_;
};

}  // namespace data
