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

std::uint64_t GlyphKey(Face face, char32_t letter, int pixelSize = 0, bool outline = false) {
    return letter | std::uint64_t(pixelSize) << 32 | std::uint64_t(outline) << 62 | std::uint64_t(face) << 63;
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

}  // namespace

struct FontSet::Font {
    explicit Font(const std::string& file) {
        TTF_Init();
        handle = TTF_OpenFont(file.c_str(), size);
        if (!handle) {
            TTF_Quit();
            throw base::FatalError("cannot read the font " + file);
        }
        TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
    }
    ~Font() {
        TTF_CloseFont(handle);
        TTF_Quit();
    }

    TTF_Font* At(int pixelSize) {
        if (std::exchange(size, pixelSize) != pixelSize) TTF_SetFontSize(handle, pixelSize);
        return handle;
    }

    // Some faces map rare syllables to an empty shape.
    bool Draws(char32_t letter) {
        int left = 0, right = 0;
        return TTF_GlyphIsProvided32(handle, letter) &&
               TTF_GlyphMetrics32(handle, letter, &left, &right, nullptr, nullptr, nullptr) == 0 &&
               (right > left || letter == U' ');
    }

    TTF_Font* handle = nullptr;
    int size = kMeasureSize;
};

FontSet::FontSet(const FontFiles& files)
    : fonts_{std::make_unique<Font>(files.body), std::make_unique<Font>(files.heading)} {}

FontSet::~FontSet() = default;

FontSet::Font& FontSet::FontFor(Face face, char32_t& letter) {
    for (const Face candidate : {face, Face::Body, Face::Heading}) {
        Font& font = *fonts_[static_cast<int>(candidate)];
        if (font.Draws(letter)) return font;
    }
    letter = U'?';
    return *fonts_[static_cast<int>(face)];
}

float FontSet::Advance(Face face, char32_t letter) {
    const auto [entry, isNew] = advances_.try_emplace(GlyphKey(face, letter));
    if (isNew) {
        int advance = 0;
        TTF_Font* font = FontFor(face, letter).At(kMeasureSize);
        TTF_GlyphMetrics32(font, letter, nullptr, nullptr, nullptr, nullptr, &advance);
        entry->second = static_cast<float>(advance) / kMeasureSize;
    }
    return entry->second;
}

const FontSet::Glyph& FontSet::GetGlyph(Face face, char32_t letter, int pixelSize, bool outline) {
    const auto [entry, isNew] = glyphs_.try_emplace(GlyphKey(face, letter, pixelSize, outline));
    if (!isNew) return entry->second;

    TTF_Font* font = FontFor(face, letter).At(pixelSize);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, letter, {255, 255, 255, 255});
    if (!surface) return entry->second;
    Bitmap line(surface->w, surface->h);
    for (int y = 0; y < line.height; ++y) {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        for (int x = 0; x < line.width; ++x) line.At(x, y).a = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_FreeSurface(surface);

    const Rect ink = line.InkBounds();
    if (ink.IsEmpty()) return entry->second;
    const float radius = outline ? std::max(1.0f, pixelSize * kOutlineShare) : 0;
    const float border = std::ceil(radius) + 1;
    // The rendered line grows to the left and upwards for a letter that sticks out there.
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, letter, &left, nullptr, nullptr, &top, nullptr);
    const Vec2 pen{std::max(0, -left), std::max(top, TTF_FontAscent(font))};
    const Rect area{ink.min - border, ink.max + border};
    return entry->second = Pack(Thickened(line.Cropped(area), radius), area.min - pen);
}

FontSet::Glyph FontSet::Pack(const Bitmap& ink, Vec2 offset) {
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
    return {&page, {corner, corner + Vec2{ink.width, ink.height}}, offset};
}

void FontSet::Trim() {
    if (pages_.size() <= kMaxPages) return;
    glyphs_.clear();
    pages_.clear();
}

}  // namespace engine
