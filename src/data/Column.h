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

// What the path in a text cell must lead to.
enum class Resource { kNone, kSprite, kClip, kModel };

// What a cell may hold beyond being of its column's type.
struct Limit {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool isPosition = false;
    bool isFilled = false;
    Resource resource = Resource::kNone;  // checked if the cell is not empty
};

constexpr Limit AtLeast(double min) {
    return {.min = min};
}
constexpr Limit Between(double min, double max) {
    return {.min = min, .max = max};
}
inline constexpr Limit kPosition{.isPosition = true};  // equal to the row's Index
inline constexpr Limit kFilled{.isFilled = true};
inline constexpr Limit kSprite{.isFilled = true, .resource = Resource::kSprite};
inline constexpr Limit kSpriteOrNone{.resource = Resource::kSprite};
inline constexpr Limit kClip{.isFilled = true, .resource = Resource::kClip};
// An object template or figure, drawn in its default skin.
inline constexpr Limit kModel{.isFilled = true, .resource = Resource::kModel};
inline constexpr Limit kGrade = Between(0, kGradeCount - 1);
inline constexpr Limit kGoodsPicture = Between(0, 9);

// A field of one row, whatever its type.
using Field = std::variant<std::string*, int*, float*, double*, bool*, glm::vec2*>;

struct Cell {
    std::string_view text;
    int position = 0;  // of its row
    const Limit& limit;
    const ResourceProbe& resources;
};

// Fills the field from the cell, or says why that cannot be done.
std::optional<std::string> ReadCell(const Cell& cell, Field field);

}  // namespace data
