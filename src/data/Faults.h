#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace data {

// Collects what is wrong with the tables, so that a designer hears of everything at once.
class Faults final {
public:
    // Line 0 and an empty column mean the file as a whole. Only a cell's first fault is kept: further ones
    // follow from it.
    void Add(std::string_view file, int line, std::string_view column, std::string reason);

    // Throws base::FatalError with one line for each fault.
    void ThrowIfAny() const;

private:
    struct Fault {
        std::string place;
        std::string reason;
    };

    std::vector<Fault> faults_;
    std::unordered_set<std::string> cells_;
};

}  // namespace data
