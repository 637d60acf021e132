#pragma once

#include "engine/render/Graphics.h"

namespace engine {

class FontSet;

// A text broken into lines and placed in its node's space. Kept until the text, style or box changes.
struct ShapedText {
    struct Letter {
        char32_t code;
        // Set by a colour tag.
        std::optional<Color> color;
        // On the baseline.
        Vec2 pen{0};
    };

    std::vector<Letter> letters;
    // The pen after the last letter.
    Vec2 end{0};
    // After shrinking to fit.
    float size = 0;
    TextStyle style;
    Vec2 box{0};
    bool isStale = true;

    Vec2 CentreOf(FontSet& fonts, std::size_t letter) const;
};

ShapedText ShapeText(FontSet& fonts, std::string_view text, const TextStyle& style, Vec2 box);
std::string StripColorTags(std::string_view text);

}  // namespace engine
