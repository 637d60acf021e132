#pragma once

#include <glm/ext/vector_float2.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/DesignData.h"
#include "data/Row.h"

namespace data {

// What a cell may hold beyond being of its column's type.
struct Limit {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool isPosition = false;
    bool isFilled = false;
    bool isResource = false;
};

constexpr Limit AtLeast(double min) {
    return {.min = min};
}
constexpr Limit Between(double min, double max) {
    return {.min = min, .max = max};
}
inline constexpr Limit kPosition{.isPosition = true};  // equal to the row's Index
inline constexpr Limit kFilled{.isFilled = true};
inline constexpr Limit kResource{.isFilled = true, .isResource = true};
inline constexpr Limit kGrade = Between(0, kGradeCount - 1);
inline constexpr Limit kGoodsPicture = Between(0, 9);

// A field of one row, whatever its type.
using Field = std::variant<std::string*, int*, float*, double*, bool*, glm::vec2*>;

struct Cell {
    std::string_view text;
    int position = 0;  // of its row
    const Limit& limit;
    const ResourceProbe& resourceExists;
};

// Fills the field from the cell, or says why that cannot be done.
std::optional<std::string> ReadCell(const Cell& cell, Field field);

}  // namespace data
