#pragma once

#include <span>
#include <string>
#include <string_view>

namespace data {

// N, R, SR, SSR, UR, LR.
inline constexpr int kGradeCount = 6;

template <class R>
class Table;

// What every row class shares: a row's position and the ways to find a row of its table. Rows stay where
// they are until the design data is loaded again. Where several rows match, the first one wins.
template <class R>
class Row {
public:
    static std::span<const R> All() { return rows_; }
    static int CountEntities() { return static_cast<int>(rows_.size()); }

    // Null if no row matches.
    template <class Predicate>
    static const R* FindEntity(Predicate matches) {
        for (const R& row : rows_) {
            if (matches(row)) return &row;
        }
        return nullptr;
    }

    // By position. Find gives null for a row that does not exist; At throws std::out_of_range.
    static const R* Find(int index) {
        return index >= 0 && index < CountEntities() ? &rows_[index] : nullptr;
    }
    static const R& At(int index) {
        const R* row = Find(index);
        if (!row) ThrowNoRow("at position " + std::to_string(index));
        return *row;
    }

    // By the column keyName, in constant time and with the same two ways to fail.
    static const R* FindKey(std::string_view key);
    static const R& AtKey(std::string_view key);

    int Index = 0;

protected:
    [[noreturn]] static void ThrowNoRow(const std::string& where);

private:
    friend class Table<R>;

    static inline std::span<const R> rows_;
};

}  // namespace data
