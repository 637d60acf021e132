#pragma once

#include <deque>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"

namespace engine {

struct FontFiles {
    std::string body;
    std::string heading;
    // In order of preference, for the letters that both faces lack; the first also draws points and commas.
    std::vector<std::string> fallbacks;
};

// The two typefaces and the faces they fall back on, their letters rasterised once for each size into shared
// texture pages.
class FontSet final {
public:
    struct Glyph {
        // Null for a blank.
        Texture* page = nullptr;
        Rect source;
        // From the pen's place on the baseline to the top left corner, with y down.
        Vec2 offset{0};
        // An emoji keeps its own colours.
        bool isColoured = false;
    };

    // Throws a base::FatalError that names a file that cannot be read.
    explicit FontSet(const FontFiles& files);
    ~FontSet();

    // Opens one face as the constructor does, throwing what it would throw.
    static void Open(const std::string& file);
    // Whether one of the faces draws the letter, which the others would show as "?".
    bool Draws(char32_t letter);
    // As a share of the text size.
    float Advance(Face face, char32_t letter);
    // `outline` is the thickness of the outline that is drawn instead, as a multiple of the usual; 0 for
    // none.
    const Glyph& GetGlyph(Face face, char32_t letter, int pixelSize, float outline);
    // Between frames: starts afresh when resizing the window has left too many sizes behind.
    void Trim();

private:
    struct Font;

    Font& FontFor(Face face, char32_t& letter);
    Glyph Pack(const Bitmap& ink, Vec2 offset, bool isColoured);

    std::array<std::unique_ptr<Font>, 2> fonts_;
    std::vector<std::unique_ptr<Font>> fallbacks_;
    std::unordered_map<std::uint64_t, float> advances_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::deque<Texture> pages_;
    glm::ivec2 shelf_{0};
    int shelfHeight_ = 0;
};

}  // namespace engine
