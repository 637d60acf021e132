/*
 * Turns the text of one table cell into a typed field, or says why the cell is refused. ReadCell
 * picks the Read overload for the field's type, which parses the text and then applies the cell's
 * Limit. Numbers go on to CheckNumber, shown texts to the placeholder and font checks, and other
 * texts to CheckPath. An empty Refusal means that the cell passed; otherwise it holds the first
 * rule broken, so the order of the checks decides which reason is reported.
 */
#include "data/Column.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

#include "base/Utf8.h"

namespace data {
namespace {

using Refusal = std::optional<std::string>;

// Drops spaces at either end, then needs the whole rest to be one number: " 12 " gives 12, while
// "12a", an empty text and, for an int, "1.5" give nothing.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    Number value{};
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // from_chars also reads "inf" and "nan" into floating-point types, so a parsed value must
    // still be tested for being finite.
    if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes a double for every number type, which holds each 32-bit integer and each float exactly.
Refusal CheckNumber(const Cell& cell, double value) {
    const Limit& limit = cell.limit;
    if (limit.isPosition && value != cell.position) {
        // rule: row-position
        return fmt::format("{} differs from the row's position, {}", cell.text, cell.position);
    }
    // rule: cell-range
    if (value < limit.min) return fmt::format("{} is below {}", cell.text, limit.min);
    if (value > limit.max) return fmt::format("{} is above {}", cell.text, limit.max);
    // Unlike min, this bound is itself refused: Above(0) turns 0 away, where AtLeast(0) takes it.
    if (value <= limit.above) return fmt::format("{} must be above {}", cell.text, limit.above);
    // rule: whole-count
    if (limit.isWhole && value != std::trunc(value)) {
        return fmt::format("{} is not a whole number: it would be shown so, but paid without its fraction",
                           cell.text);
    }
    return std::nullopt;
}

template <class Number>
Refusal Read(const Cell& cell, Number& field) {
    const std::optional<Number> value = Parse<Number>(cell.text);
    if (!value) {
        // rule: cell-number
        return fmt::format("\"{}\" is not {}", cell.text,
                           std::is_integral_v<Number> ? "a whole number of 32 bits" : "a number in range");
    }
    // Stored before the limits are checked, so a number out of range is still left in the field;
    // one that cannot be parsed leaves the field as it was.
    field = *value;
    return CheckNumber(cell, *value);
}

// A plain comparison also suits the bytes of UTF-8 letters, which can be negative as char and must
// not be passed to std::isdigit as they are.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsNameLetter(char c) {
    return IsAsciiLetter(c) || IsDigit(c) || c == '_';
}

// The length of a placeholder of another program's kind at the start of the text, or 0: "{0}", "{}",
// "{nickname}", "%d", "%5.2f", "%1", "$cost", "${cost}", "@n", "@N".
size_t PlaceholderAt(std::string_view text) {
    if (text.starts_with('@')) return text.size() > 1 && IsAsciiLetter(text[1]) ? 2 : 0;
    if (text.starts_with('{')) {
        size_t close = 1;
        while (close < text.size() &&
               (IsNameLetter(text[close]) || text[close] == ':' || text[close] == '.')) {
            ++close;
        }
        // "{0:00}" gives 6. "{a b}" stops at the space and gives 0, so braces around ordinary
        // words pass.
        return close < text.size() && text[close] == '}' ? close + 1 : 0;
    }
    if (text.starts_with('$')) {
        if (text.size() > 1 && text[1] == '{') {
            // For "${cost}" the call measures "{cost}" as 6, and the dollar sign makes it 7.
            const size_t braces = PlaceholderAt(text.substr(1));
            return braces > 0 ? braces + 1 : 0;
        }
        size_t end = 1;
        while (end < text.size() && IsNameLetter(text[end])) ++end;
        // A digit straight after the sign means a price, so "$5" is no placeholder.
        return end > 1 && IsAsciiLetter(text[1]) ? end : 0;
    }
    if (text.starts_with('%')) {
        size_t end = 1;
        while (end < text.size() && (IsDigit(text[end]) || text[end] == '.' || text[end] == '-')) ++end;
        // In "%5.2f" the loop stops at the "f", and the length is 5. The sign in "100% more" is
        // followed by a space, so it matches neither this nor the numbered form.
        if (end < text.size() && std::string_view("diufeEgGxXsc").find(text[end]) != text.npos)
            return end + 1;
        // A numbered one, "%1".
        size_t digits = 1;
        while (digits < text.size() && IsDigit(text[digits])) ++digits;
        return digits > 1 ? digits : 0;
    }
    return 0;
}

Refusal Decodes(const std::function<std::optional<std::string>(std::string_view)>& check,
                std::string_view path) {
    // rule: file-decodes
    return check ? check(path) : std::nullopt;
}

Refusal CheckPath(const ResourceProbe& probe, Resource kind, std::string_view path) {
    // Tested before the probes, so they are not asked about a path outside the folder. A cell
    // without a resource is not a path, and may hold such characters.
    if (kind != Resource::kNone && LeavesAssets(path)) {
        // rule: path-inside
        return fmt::format("\"{}\" must lie inside the assets folder, with no \"..\" and not absolute", path);
    }
    switch (kind) {
        case Resource::kSprite:
            // A probe that is not set counts as passed: without hasSprite only the decoding is
            // checked, and without checkSprite not even that.
            if (!probe.hasSprite || probe.hasSprite(path)) return Decodes(probe.checkSprite, path);
            // rule: path-leads
            return fmt::format("there is no sprite \"{}\"", path);
        case Resource::kClip:
            if (!probe.hasClip || probe.hasClip(path)) return Decodes(probe.checkClip, path);
            return fmt::format("there is no audio clip \"{}\"", path);
        case Resource::kModel:
            return probe.checkModel ? probe.checkModel(path, {}) : std::nullopt;
        case Resource::kNone:
            break;
    }
    return std::nullopt;
}

Refusal Read(const Cell& cell, Text& field) {
    field = cell.text;
    // rule: cell-filled
    if (cell.text.empty()) return cell.limit.isFilled ? Refusal("must not be empty") : std::nullopt;
    // A shown text is never taken for a path: it returns from this branch, and its limit's
    // resource is not looked at.
    if (cell.limit.isShown) {
        // rule: placeholder
        if (auto refusal = CheckPlaceholders(cell.text, cell.limit.placeholder)) return refusal;
        return CheckLetters(cell.text, cell.resources);
    }
    return CheckPath(cell.resources, cell.limit.resource, cell.text);
}

Refusal Read(const Cell& cell, bool& field) {
    const std::string_view text = cell.text;
    // Only these spellings count, so "True" is refused; the field is then left false.
    field = text == "TRUE" || text == "true" || text == "1";
    if (field || text == "FALSE" || text == "false" || text == "0") return std::nullopt;
    // rule: cell-bool
    return fmt::format("\"{}\" is neither TRUE nor FALSE", text);
}

Refusal Read(const Cell& cell, glm::vec2& field) {
    // Splits at the first semicolon, so "1;2;3" leaves "2;3" for y, which does not parse. The
    // field is written only when both halves do.
    if (const size_t split = cell.text.find(';'); split != cell.text.npos) {
        const auto x = Parse<float>(cell.text.substr(0, split));
        const auto y = Parse<float>(cell.text.substr(split + 1));
        if (x && y) {
            field = {*x, *y};
            return std::nullopt;
        }
    }
    // rule: cell-pair
    return fmt::format("\"{}\" is not a pair of numbers such as 1.5;-2", cell.text);
}

}  // namespace

bool LeavesAssets(std::string_view path) {
    if (path.starts_with('/') || path.find('\\') != path.npos || path.find(':') != path.npos) return true;
    // Goes through the path one segment at a time, and only a whole ".." counts: "a/..b" passes,
    // while "a/../b" is refused although it would end up inside.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

Refusal CheckPlaceholders(std::string_view text, std::string_view placeholder) {
    // rule: line-break
    if (text.find("\\n") != text.npos) {
        return "\"\\n\" would be shown as it stands; break the line inside the cell instead";
    }
    for (size_t at = 0; at < text.size(); ++at) {
        // Tried before PlaceholderAt, which would refuse the "@n" inside "[@n]". An empty
        // placeholder has to be ruled out first, since every text starts with it.
        if (!placeholder.empty() && text.substr(at).starts_with(placeholder)) {
            // Stops on the placeholder's last byte, as the loop adds one more: "[@n]" at 0 moves
            // to 3, and the search goes on from 4.
            at += placeholder.size() - 1;
        } else if (const size_t length = PlaceholderAt(text.substr(at))) {
            return fmt::format(
                "\"{}\" would be shown as it stands{}", text.substr(at, length),
                placeholder.empty() ? "" : fmt::format("; only \"{}\" is filled in", placeholder));
        }
    }
    return std::nullopt;
}

Refusal CheckLetters(std::string_view text, const ResourceProbe& resources) {
    if (!resources.hasLetter) return std::nullopt;
    for (const char32_t letter : base::DecodeUtf8(text)) {
        // Control characters such as line breaks are not drawn from a font, so they pass without
        // being looked up.
        if (letter < U' ' || resources.hasLetter(letter)) continue;
        // rule: font-letter
        return fmt::format("\"{}\" (U+{:04X}) is in none of the game's fonts, and would be shown as \"?\"",
                           base::EncodeUtf8(std::u32string(1, letter)), static_cast<std::uint32_t>(letter));
    }
    return std::nullopt;
}

Refusal ReadCell(const Cell& cell, Field field) {
    // The int, float and double fields share the Read template; the other types have overloads of
    // their own. The pointer in the Field must not be null.
    return std::visit([&](auto* target) { return Read(cell, *target); }, field);
}

}  // namespace data
