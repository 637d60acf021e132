/*
 * Turns a string into letters with pen positions, in a space with its origin in the middle of the
 * box and y up. ReadLetters takes out the colour tags, BreakLines cuts the letters into ranges,
 * and ShapeText repeats the breaking at ever smaller sizes until Fits agrees, then places the
 * pens. Advances and line widths are shares of the text size, so a new size needs no new
 * measuring.
 */
#include "engine/render/TextLayout.h"

#include <utf8cpp/utf8.h>

#include <charconv>
#include <ranges>

#include "base/Utf8.h"
#include "engine/render/FontSet.h"

namespace engine {
namespace {

using Letters = std::vector<ShapedText::Letter>;

// All as shares of the text size.
constexpr float kLineHeight = 1.25f;
constexpr float kBaselineBelowMiddle = 0.35f;
// Twenty steps lead to about 0.29 of the full size, the first one at or below the smallest share.
// Shrinking ends there even if the text is still too large.
constexpr float kShrinkStep = 0.94f;
constexpr float kSmallestShare = 0.3f;

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

// Lighter than the pure colours, which are hard to read on dark panels.
constexpr std::pair<std::string_view, std::uint32_t> kNamedColors[] = {
    {"red", 0xff6b6b},    {"green", 0x7ee66f}, {"blue", 0x6db8ff},  {"yellow", 0xffe45c},
    {"orange", 0xffa62e}, {"white", 0xffffff}, {"black", 0x000000}, {"gray", 0xa8b0b8}};

std::optional<Color> ParseColor(std::string_view value) {
    for (const auto& [name, rgb] : kNamedColors) {
        if (value == name) return Color::Hex(rgb);
    }
    std::uint32_t rgb = 0;
    // Of nine characters the last two are not read: #ffe45c80 gives 0xffe45c. The parse must reach
    // the end of the six digits, which turns down #12x456.
    const bool isHex = (value.size() == 7 || value.size() == 9) && value[0] == '#' &&
                       std::from_chars(&value[1], value.data() + 7, rgb, 16).ptr == value.data() + 7;
    return isHex ? std::optional(Color::Hex(rgb)) : std::nullopt;
}

Letters ReadLetters(std::string_view source, bool rich) {
    const std::string valid = base::ReplaceInvalidUtf8(source);
    Letters letters;
    std::vector<std::optional<Color>> colors{std::nullopt};
    for (std::string_view rest = valid; !rest.empty();) {
        if (rich && rest.starts_with(kOpenTag) && rest.find('>') != rest.npos) {
            const std::size_t end = rest.find('>');
            // An unknown colour is pushed too, as no colour, so that its closing tag does not end
            // the colour around it.
            colors.push_back(ParseColor(rest.substr(kOpenTag.size(), end - kOpenTag.size())));
            rest.remove_prefix(end + 1);
        } else if (rich && rest.starts_with(kCloseTag)) {
            if (colors.size() > 1) colors.pop_back();
            rest.remove_prefix(kCloseTag.size());
        } else {
            auto next = rest.begin();
            const char32_t code = utf8::unchecked::next(next);
            if (code != U'\r') letters.push_back({code == U'\t' ? U' ' : code, colors.back()});
            rest.remove_prefix(next - rest.begin());
        }
    }
    return letters;
}

struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

// Fills lines greedily. With advances of 0.5 and a limit of 2, the d of "ab cd" would reach 2.5,
// so the line ends after the blank, with a width of 1 that leaves the blank out, and c is read
// again on the next line.
std::vector<Line> BreakLines(const Letters& letters, const std::vector<float>& advances, float maxWidth) {
    std::vector<Line> lines;
    Line line{0, 0, 0};
    std::optional<Line> upToBlank;
    const auto finish = [&](Line finished) {
        lines.push_back(finished);
        line = {finished.end, finished.end, 0};
        upToBlank.reset();
    };
    while (line.end < letters.size()) {
        const char32_t code = letters[line.end].code;
        if (code == U' ') upToBlank = Line{line.begin, line.end + 1, line.width};
        if (code == U'\n') {
            finish({line.begin, line.end + 1, line.width});
        } else if (line.width + advances[line.end] > maxWidth && line.end > line.begin) {
            // Without a blank to go back to, the word is cut before this letter. A line takes at
            // least one letter however narrow the box is, or the loop would not end.
            finish(upToBlank.value_or(line));
        } else {
            line.width += advances[line.end++];
        }
    }
    // Even an empty text yields one line, which Fits and the placing below rely on.
    lines.push_back(line);
    return lines;
}

bool Fits(const std::vector<Line>& lines, float size, Vec2 box) {
    const float width = std::ranges::max(lines, {}, &Line::width).width * size;
    const float height = ((lines.size() - 1) * kLineHeight + 1) * size;
    return (box.x <= 0 || width <= box.x) && (box.y <= 0 || height <= box.y);
}

}  // namespace

Vec2 ShapedText::CentreOf(FontSet& fonts, std::size_t letter) const {
    const Letter& found = letters.at(letter);
    return found.pen + Vec2{fonts.Advance(style.face, found.code) / 2, kBaselineBelowMiddle} * size;
}

ShapedText ShapeText(FontSet& fonts, std::string_view text, const TextStyle& style, Vec2 box) {
    ShapedText shaped{ReadLetters(text, style.rich), Vec2{0}, style.size, style, box, false};
    if (style.lastWordApart) {
        const auto blank =
            std::ranges::find(shaped.letters | std::views::reverse, U' ', &ShapedText::Letter::code);
        if (blank != shaped.letters.rend()) blank->code = U'\n';
    }
    std::vector<float> advances;
    for (const auto& letter : shaped.letters) {
        advances.push_back(letter.code == U'\n' ? 0 : fonts.Advance(style.face, letter.code));
    }

    std::vector<Line> lines;
    // Lines are broken anew at each size, since smaller letters leave room for more of them on a
    // line.
    for (;; shaped.size *= kShrinkStep) {
        lines =
            BreakLines(shaped.letters, advances, style.wraps && box.x > 0 ? box.x / shaped.size : INFINITY);
        if (Fits(lines, shaped.size, box) || shaped.size <= style.size * kSmallestShare) break;
    }

    const float pitch = shaped.size * kLineHeight;
    // Three centred lines of size 20 have a pitch of 25 and their middles at 25, 0 and -25.
    const float firstMiddle = style.alignTop ? (box.y - pitch) / 2 : (lines.size() - 1) * pitch / 2;
    const float side = static_cast<float>(style.align) / 2;
    float y = firstMiddle - shaped.size * kBaselineBelowMiddle;
    for (const Line& line : lines) {
        // A side of 0 starts the line at the left edge, 0.5 centres it and 1 ends it at the right
        // edge. An empty last line moves the end as well.
        shaped.end = {(box.x - line.width * shaped.size) * side - box.x / 2, y};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            shaped.letters[i].pen = shaped.end;
            shaped.end.x += advances[i] * shaped.size;
        }
        y -= pitch;
    }
    return shaped;
}

std::string StripColorTags(std::string_view text) {
    std::string plain;
    for (const auto& letter : ReadLetters(text, true)) {
        utf8::unchecked::append(letter.code, std::back_inserter(plain));
    }
    return plain;
}

}  // namespace engine
