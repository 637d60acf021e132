#pragma once

#include <bit>
#include <cstdint>
#include <span>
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

// Each key's first row in constant time, in some eight bytes a row where a map of keys would take sixty.
template <class R>
class KeyIndex final {
public:
    void Build(std::span<const R> rows) {
        rows_ = rows;
        distinct_ = 0;
        slots_.clear();
        if constexpr (requires(R row) { row.keyName; }) {
            slots_.resize(std::bit_ceil(rows.size() + rows.size() / 2 + 1));
            for (std::uint32_t position = 0; position < rows.size(); ++position) {
                std::uint32_t& slot = slots_[SlotOf(rows[position].keyName)];
                if (slot == 0) {
                    slot = position + 1;
                    ++distinct_;
                }
            }
        }
    }

    const R* Find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const std::uint32_t slot = slots_[SlotOf(key)];
        return slot == 0 ? nullptr : &rows_[slot - 1];
    }
    bool contains(std::string_view key) const { return Find(key) != nullptr; }
    // Of distinct keys.
    std::size_t size() const { return distinct_; }

private:
    // The slot that holds the key's row, or the free one where it would go.
    std::size_t SlotOf(std::string_view key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = std::hash<std::string_view>{}(key)&mask;
        if constexpr (requires(R row) { row.keyName; }) {
            while (slots_[slot] != 0 && rows_[slots_[slot] - 1].keyName != key) slot = (slot + 1) & mask;
        }
        return slot;
    }

    std::span<const R> rows_;
    std::vector<std::uint32_t> slots_;  // a row's position + 1, or 0 for none
    std::size_t distinct_ = 0;
};

// Owns the rows of one table and the indexes over them. The game reads them through the row class.
template <class R>
class Table final {
public:
    static void Load(const base::Assets& assets, const ResourceProbe& resources, Faults& faults);
    static void Replace(std::vector<R> rows);

    static inline Source source;
    static inline KeyIndex<R> byKey;
    // Only stages and monsters.
    static inline std::unordered_map<int, const R*> byStageKey;
    // Only Dravik_NumString: its one column as an array.
    static inline std::vector<std::string> suffixes;

private:
    static inline std::vector<R> rows_;
};

}  // namespace data
