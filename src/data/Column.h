#pragma once

#include <glm/ext/vector_float2.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "data/DesignData.h"
#include "data/Rewards.h"
#include "data/Row.h"
#include "data/Text.h"

namespace data {

// What the path in a text cell must lead to.
enum class Resource { kNone, kSprite, kClip, kModel };

// What a cell may hold beyond being of its column's type.
struct Limit {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    double above = -std::numeric_limits<double>::infinity();  // exclusive
    bool isWhole = false;  // of a number column that is paid in whole numbers
    bool isPosition = false;
    bool isFilled = false;
    Resource resource = Resource::kNone;  // checked if the cell is not empty
    // Shown to the player as it stands, but for this one placeholder, which the code fills in.
    bool isShown = false;
    std::string_view placeholder;
};

constexpr Limit AtLeast(double min) {
    return {.min = min};
}
constexpr Limit Between(double min, double max) {
    return {.min = min, .max = max};
}
constexpr Limit Above(double above) {
    return {.above = above};
}
inline constexpr Limit kPosition{.isPosition = true};  // equal to the row's Index
inline constexpr Limit kFilled{.isFilled = true};
inline constexpr Limit kName{.isFilled = true, .isShown = true};
inline constexpr Limit kText{.isShown = true};
// An achievement's title, with the goal for its "[@n]".
inline constexpr Limit kGoalName{.isFilled = true, .isShown = true, .placeholder = "[@n]"};
inline constexpr Limit kSprite{.isFilled = true, .resource = Resource::kSprite};
inline constexpr Limit kSpriteOrNone{.resource = Resource::kSprite};
inline constexpr Limit kClip{.isFilled = true, .resource = Resource::kClip};
// An object template or figure, drawn in its default skin.
inline constexpr Limit kModel{.isFilled = true, .resource = Resource::kModel};
inline constexpr Limit kGrade = Between(0, kGradeCount - 1);
// An amount that is shown as it stands and paid in whole numbers.
inline constexpr Limit kWholeCount{.min = 1, .isWhole = true};
inline constexpr Limit kGoodsPicture = Between(0, kGoodsPictureCount - 1);
inline constexpr double kDayMilliseconds = 24 * 60 * 60 * 1000;
// A chance in millionths.
inline constexpr Limit kChance = Between(0, 1'000'000);
// Levels of items and mercenaries end at 300.
inline constexpr Limit kLevel = Between(1, 300);
// What one press may give at once: the bag holds 100 pieces, and the draws are made within the press's frame.
inline constexpr Limit kCountPerPress = Between(1, 100);

// A field of one row, whatever its type.
using Field = std::variant<Text*, int*, float*, double*, bool*, glm::vec2*>;

struct Cell {
    std::string_view text;
    int position = 0;  // of its row
    const Limit& limit;
    const ResourceProbe& resources;
};

// Fills the field from the cell, or says why that cannot be done.
std::optional<std::string> ReadCell(const Cell& cell, Field field);

// Whether a path leaves the assets folder, where it may name a file on one machine and nothing on others.
bool LeavesAssets(std::string_view path);

// Why a text that is shown with `placeholder` filled in (none if empty) would show a placeholder as it
// stands: "@n" where no amount is put in, "{0}", "{nickname}", "%d", "%1" or "$cost" that nothing fills, or a
// "\n" that is shown as written rather than as a line break.
std::optional<std::string> CheckPlaceholders(std::string_view text, std::string_view placeholder);

// Why a shown text would show a letter as "?": none of the game's fonts has it.
std::optional<std::string> CheckLetters(std::string_view text, const ResourceProbe& resources);

}  // namespace data
