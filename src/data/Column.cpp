#include "data/Column.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace data {
namespace {

using Refusal = std::optional<std::string>;

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    Number value{};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

Refusal CheckNumber(const Cell& cell, double value) {
    const Limit& limit = cell.limit;
    if (limit.isPosition && value != cell.position) {
        return fmt::format("{} differs from the row's position, {}", cell.text, cell.position);
    }
    if (value < limit.min) return fmt::format("{} is below {}", cell.text, limit.min);
    if (value > limit.max) return fmt::format("{} is above {}", cell.text, limit.max);
    return std::nullopt;
}

template <class Number>
Refusal Read(const Cell& cell, Number& field) {
    const std::optional<Number> value = Parse<Number>(cell.text);
    if (!value) {
        return fmt::format("\"{}\" is not {}", cell.text,
                           std::is_integral_v<Number> ? "a whole number of 32 bits" : "a number in range");
    }
    field = *value;
    return CheckNumber(cell, *value);
}

Refusal CheckPath(const ResourceProbe& probe, Resource kind, std::string_view path) {
    switch (kind) {
        case Resource::kSprite:
            if (!probe.hasSprite || probe.hasSprite(path)) return std::nullopt;
            return fmt::format("there is no sprite \"{}\"", path);
        case Resource::kClip:
            if (!probe.hasClip || probe.hasClip(path)) return std::nullopt;
            return fmt::format("there is no audio clip \"{}\"", path);
        case Resource::kModel:
            return probe.checkModel ? probe.checkModel(path, {}) : std::nullopt;
        case Resource::kNone:
            break;
    }
    return std::nullopt;
}

Refusal Read(const Cell& cell, std::string& field) {
    field = cell.text;
    if (field.empty()) return cell.limit.isFilled ? Refusal("must not be empty") : std::nullopt;
    return CheckPath(cell.resources, cell.limit.resource, field);
}

Refusal Read(const Cell& cell, bool& field) {
    const std::string_view text = cell.text;
    field = text == "TRUE" || text == "true" || text == "1";
    if (field || text == "FALSE" || text == "false" || text == "0") return std::nullopt;
    return fmt::format("\"{}\" is neither TRUE nor FALSE", text);
}

Refusal Read(const Cell& cell, glm::vec2& field) {
    if (const size_t split = cell.text.find(';'); split != cell.text.npos) {
        const auto x = Parse<float>(cell.text.substr(0, split));
        const auto y = Parse<float>(cell.text.substr(split + 1));
        if (x && y) {
            field = {*x, *y};
            return std::nullopt;
        }
    }
    return fmt::format("\"{}\" is not a pair of numbers such as 1.5;-2", cell.text);
}

}  // namespace

Refusal ReadCell(const Cell& cell, Field field) {
    return std::visit([&](auto* target) { return Read(cell, *target); }, field);
}

}  // namespace data
