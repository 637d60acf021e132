#include "engine/render/FontSet.h"

#include <SDL_ttf.h>

#include "base/Assets.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr std::size_t kMaxPages = 6;
constexpr int kMeasureSize = 512;
constexpr float kOutlineShare = 0.085f;
constexpr Rgba kClearWhite{255, 255, 255, 0};
// Of a face of pictures: its line is a little taller than its letters are wide.
constexpr float kFixedEmPerHeight = 0.85f;

// Outlines come in steps of an eighth of the usual thickness, up to four times it.
constexpr float kOutlineSteps = 8;
constexpr float kThickestOutline = 4;

std::uint64_t GlyphKey(Face face, char32_t letter, int pixelSize = 0, float outline = 0) {
    const auto steps = static_cast<std::uint64_t>(std::lround(outline * kOutlineSteps));
    return letter | std::uint64_t(pixelSize) << 24 | steps << 48 | std::uint64_t(face) << 63;
}

// Thickens the ink by `radius` on every side; the bitmap has that much clear border already.
Bitmap Thickened(const Bitmap& ink, float radius) {
    Bitmap thick(ink.width, ink.height, kClearWhite);
    const int reach = static_cast<int>(std::ceil(radius));
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float weight = std::clamp(radius + 1 - Length({dx, dy}), 0.0f, 1.0f);
            for (int y = reach; weight > 0 && y < ink.height - reach; ++y) {
                for (int x = reach; x < ink.width - reach; ++x) {
                    std::uint8_t& alpha = thick.At(x + dx, y + dy).a;
                    alpha = std::max(alpha, static_cast<std::uint8_t>(ink.At(x, y).a * weight));
                }
            }
        }
    }
    return thick;
}

// Joiners, variation selectors and skin tones, which change how an emoji looks where letters are combined.
// Drawn one by one, a skin tone would be a swatch beside its hand.
bool IsInvisible(char32_t letter) {
    return (letter >= 0x200B && letter <= 0x200F) || (letter >= 0x2060 && letter <= 0x2064) ||
           (letter >= 0xFE00 && letter <= 0xFE0F) || letter == 0xFEFF ||
           (letter >= 0x1F3FB && letter <= 0x1F3FF) || (letter >= 0xE0000 && letter <= 0xE01EF);
}

// Smoothly, halving first while it shrinks to less than half.
Bitmap Resized(Bitmap bitmap, float scale) {
    for (; scale <= 0.5f && bitmap.width > 1; scale *= 2) bitmap = bitmap.Halved();
    Bitmap resized(std::max(1, static_cast<int>(std::lround(bitmap.width * scale))),
                   std::max(1, static_cast<int>(std::lround(bitmap.height * scale))));
    for (int y = 0; y < resized.height; ++y) {
        for (int x = 0; x < resized.width; ++x) {
            const Vec2 from = (Vec2{x, y} + 0.5f) / scale - 0.5f;
            const glm::ivec2 corner{std::floor(from.x), std::floor(from.y)};
            const Vec2 share = from - Vec2(corner);
            float r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < 4; ++i) {
                const int px = std::clamp(corner.x + i % 2, 0, bitmap.width - 1);
                const int py = std::clamp(corner.y + i / 2, 0, bitmap.height - 1);
                const float weight = (i % 2 ? share.x : 1 - share.x) * (i / 2 ? share.y : 1 - share.y);
                const Rgba p = bitmap.At(px, py);
                r += p.r * p.a * weight;
                g += p.g * p.a * weight;
                b += p.b * p.a * weight;
                a += p.a * weight;
            }
            const auto byte = [](float value) { return static_cast<std::uint8_t>(std::lround(value)); };
            if (a > 0) resized.At(x, y) = {byte(r / a), byte(g / a), byte(b / a), byte(a)};
        }
    }
    return resized;
}

// Thickening costs the square of the radius for every pixel, so a wide outline is thickened at a smaller
// size and then scaled back: its edge is soft anyway.
Bitmap Outlined(const Bitmap& ink, float radius) {
    constexpr float kFinestRadius = 10;
    if (radius <= kFinestRadius) return Thickened(ink, radius);
    const float shrink = kFinestRadius / radius;
    const Bitmap thick = Thickened(Resized(ink, shrink), kFinestRadius);
    return Resized(thick, std::min(static_cast<float>(ink.width) / thick.width,
                                   static_cast<float>(ink.height) / thick.height));
}

}  // namespace

struct FontSet::Font {
    explicit Font(const std::string& file) {
        TTF_Init();
        handle = TTF_OpenFont(file.c_str(), size);
        if (!handle) {
            TTF_Quit();
            throw base::FatalError(base::Refusal::BadFont, file, "cannot read the font " + file);
        }
        TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
        // A face of coloured pictures comes in one size, whatever size is asked for.
        const int height = TTF_FontHeight(handle);
        TTF_SetFontSize(handle, size / 2);
        if (TTF_FontHeight(handle) == height) fixedEm = height * kFixedEmPerHeight;
        TTF_SetFontSize(handle, size);
        int bottom = 0;
        if (fixedEm == 0 && Draws(U'0') &&
            TTF_GlyphMetrics32(handle, U'0', nullptr, nullptr, &bottom, nullptr, nullptr) == 0)
            figuresDrop = -static_cast<float>(bottom) / size;
    }
    ~Font() {
        TTF_CloseFont(handle);
        TTF_Quit();
    }

    TTF_Font* At(int pixelSize) {
        if (std::exchange(size, pixelSize) != pixelSize) TTF_SetFontSize(handle, pixelSize);
        return handle;
    }

    // From the face's own pixels to those of the size asked for.
    float Scale(int pixelSize) const { return fixedEm > 0 ? pixelSize / fixedEm : 1; }

    // Some faces map rare syllables to an empty shape.
    bool Draws(char32_t letter) {
        int left = 0, right = 0;
        return TTF_GlyphIsProvided32(handle, letter) &&
               TTF_GlyphMetrics32(handle, letter, &left, &right, nullptr, nullptr, nullptr) == 0 &&
               (right > left || letter == U' ');
    }

    TTF_Font* handle = nullptr;
    int size = kMeasureSize;
    // The size of a face that has only one, or 0.
    float fixedEm = 0;
    // How far its figures reach below the baseline, as a share of the size: some faces set them low.
    float figuresDrop = 0;
};

FontSet::FontSet(const FontFiles& files)
    : fonts_{std::make_unique<Font>(files.body), std::make_unique<Font>(files.heading)} {
    for (const std::string& file : files.fallbacks) fallbacks_.push_back(std::make_unique<Font>(file));
}

FontSet::~FontSet() = default;

void FontSet::Open(const std::string& file) {
    const Font font(file);
}

FontSet::Font& FontSet::FontFor(Face face, char32_t& letter) {
    // Both faces draw them so small that 2.194K reads as 2,194K.
    if ((letter == U'.' || letter == U',') && !fallbacks_.empty() && fallbacks_[0]->Draws(letter))
        return *fallbacks_[0];
    for (const Face candidate : {face, Face::Body, Face::Heading}) {
        Font& font = *fonts_[static_cast<int>(candidate)];
        if (font.Draws(letter)) return font;
    }
    for (const auto& font : fallbacks_) {
        if (font->Draws(letter)) return *font;
    }
    letter = U'?';
    return *fonts_[static_cast<int>(face)];
}

bool FontSet::Draws(char32_t letter) {
    const auto draws = [letter](const std::unique_ptr<Font>& font) { return font->Draws(letter); };
    return IsInvisible(letter) || std::ranges::any_of(fonts_, draws) ||
           std::ranges::any_of(fallbacks_, draws);
}

float FontSet::Advance(Face face, char32_t letter) {
    const auto [entry, isNew] = advances_.try_emplace(GlyphKey(face, letter));
    if (isNew && !IsInvisible(letter)) {
        int advance = 0;
        Font& font = FontFor(face, letter);
        TTF_GlyphMetrics32(font.At(kMeasureSize), letter, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) * font.Scale(kMeasureSize) / kMeasureSize;
    }
    return entry->second;
}

const FontSet::Glyph& FontSet::GetGlyph(Face face, char32_t letter, int pixelSize, float outline) {
    outline = std::clamp(std::round(outline * kOutlineSteps) / kOutlineSteps, 0.0f, kThickestOutline);
    const auto [entry, isNew] = glyphs_.try_emplace(GlyphKey(face, letter, pixelSize, outline));
    if (!isNew || IsInvisible(letter)) return entry->second;

    Font& font = FontFor(face, letter);
    TTF_Font* handle = font.At(pixelSize);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(handle, letter, {255, 255, 255, 255});
    if (!surface) return entry->second;
    Bitmap line(surface->w, surface->h);
    bool isColoured = false;
    for (int y = 0; y < line.height; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        for (int x = 0; x < line.width; ++x) {
            const Uint32 argb = row[x];
            const auto channel = [&](int shift) { return static_cast<std::uint8_t>(argb >> shift); };
            line.At(x, y) = {channel(16), channel(8), channel(0), channel(24)};
            isColoured = isColoured || (line.At(x, y).a > 0 && (argb & 0xffffff) != 0xffffff);
        }
    }
    SDL_FreeSurface(surface);

    // The rendered line grows to the left and upwards for a letter that sticks out there.
    int left = 0, top = 0;
    TTF_GlyphMetrics32(handle, letter, &left, nullptr, nullptr, &top, nullptr);
    Vec2 pen{std::max(0, -left), std::max(top, TTF_FontAscent(handle))};
    if (const float scale = font.Scale(pixelSize); scale != 1) {
        line = Resized(line, scale);
        pen *= scale;
    }

    // A borrowed letter stands on the line of the face's own figures.
    pen.y -= (fonts_[static_cast<int>(face)]->figuresDrop - font.figuresDrop) * pixelSize;

    const Rect ink = line.InkBounds();
    if (ink.IsEmpty()) return entry->second;
    const float radius = outline > 0 ? std::max(1.0f, pixelSize * kOutlineShare * outline) : 0;
    const float border = std::ceil(radius) + 1;
    const Rect area{ink.min - border, ink.max + border};
    const Bitmap cropped = line.Cropped(area);
    // An outline is only ever the letter's shape.
    isColoured = isColoured && outline == 0;
    return entry->second = Pack(isColoured ? cropped : Outlined(cropped, radius), area.min - pen, isColoured);
}

FontSet::Glyph FontSet::Pack(const Bitmap& ink, Vec2 offset, bool isColoured) {
    if (ink.width > kPageSize || ink.height > kPageSize) return {};
    if (shelf_.x + ink.width > kPageSize) shelf_ = {0, shelf_.y + std::exchange(shelfHeight_, 0)};
    if (pages_.empty() || shelf_.y + ink.height > kPageSize) {
        pages_.push_back({Bitmap(kPageSize, kPageSize, kClearWhite)});
        shelf_ = {0, shelfHeight_ = 0};
    }
    Texture& page = pages_.back();
    for (int y = 0; y < ink.height; ++y) {
        std::copy_n(&ink.At(0, y), ink.width, &page.bitmap.At(shelf_.x, shelf_.y + y));
    }
    if (page.staleBottom <= page.staleTop) page.staleTop = shelf_.y;
    page.staleBottom = std::max(page.staleBottom, shelf_.y + ink.height);

    const Vec2 corner(shelf_);
    shelf_.x += ink.width;
    shelfHeight_ = std::max(shelfHeight_, ink.height);
    return {&page, {corner, corner + Vec2{ink.width, ink.height}}, offset, isColoured};
}

void FontSet::Trim() {
    if (pages_.size() <= kMaxPages) return;
    glyphs_.clear();
    pages_.clear();
}

}  // namespace engine
