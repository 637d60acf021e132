#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/DesignData.h"
#include "data/Faults.h"
#include "data/Tables.h"

namespace data {

// The file that a table was read from, and the line of each of its rows.
struct Source {
    std::string file;
    std::vector<int> lines;
    std::vector<int> blankLines;  // of the rows without content, which are left out
    // False if the file is missing or its layout is broken; rules about its rows would only add noise.
    bool isReadable = false;
};

// Owns the rows of one table and the indexes over them. The game reads them through the row class.
template <class R>
class Table final {
public:
    static void Load(const base::Assets& assets, const ResourceProbe& resources, Faults& faults);
    static void Replace(std::vector<R> rows);

    static inline Source source;
    static inline std::unordered_map<std::string_view, const R*> byKey;
    // Only stages and monsters.
    static inline std::unordered_map<int, const R*> byStageKey;
    // Only Dravik_NumString: its one column as an array.
    static inline std::vector<std::string> suffixes;

private:
    static inline std::vector<R> rows_;
};

}  // namespace data
