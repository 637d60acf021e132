#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <memory>

#include "base/Assets.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

Bitmap Bitmap::LoadPng(const std::string& file) {
    const Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    const Surface surface(
        loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
        SDL_FreeSurface);
    if (!surface) throw base::FatalError("cannot read the picture " + file + ": " + SDL_GetError());
    Bitmap bitmap(surface->w, surface->h);
    for (int y = 0; y < bitmap.height; ++y) {
        const auto* row = static_cast<const Rgba*>(surface->pixels) + y * (surface->pitch / sizeof(Rgba));
        std::copy_n(row, bitmap.width, &bitmap.At(0, y));
    }
    return bitmap;
}

void Bitmap::SavePng(const std::string& file) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels.data()), width, height,
                                                             32, width * 4, SDL_PIXELFORMAT_RGBA32),
                          SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw base::FatalError("cannot write the picture " + file + ": " + SDL_GetError());
    }
}

Rect Bitmap::InkBounds() const {
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y) {
        int first = 0;
        while (first < width && At(first, y).a == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while (At(last, y).a == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return right == 0 ? Rect{} : Rect{{left, top}, {right, bottom}};
}

std::vector<Rect> Bitmap::InkCells(int cellSize) const {
    std::vector<Rect> cells;
    for (int y = 0; y < height; y += cellSize) {
        for (int x = 0; x < width; x += cellSize) {
            const Rect cell{{x, y}, {std::min(x + cellSize, width), std::min(y + cellSize, height)}};
            if (!Cropped({cell.min - 1.0f, cell.max + 1.0f}).InkBounds().IsEmpty()) cells.push_back(cell);
        }
    }
    return cells;
}

bool Bitmap::IsOpaque(const Rect& area) const {
    return std::ranges::all_of(Cropped(area).pixels, [](Rgba pixel) { return pixel.a == 255; });
}

Bitmap Bitmap::Cropped(const Rect& area) const {
    const glm::ivec2 corner(area.min);
    const glm::ivec2 size(area.Size());
    Bitmap cropped(size.x, size.y);
    const int from = std::max(0, corner.x);
    const int count = std::min(width, corner.x + size.x) - from;
    for (int y = std::max(0, corner.y); count > 0 && y < std::min(height, corner.y + size.y); ++y) {
        std::copy_n(&At(from, y), count, &cropped.At(from - corner.x, y - corner.y));
    }
    return cropped;
}

Bitmap Bitmap::Halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int i = 0; i < 4; ++i) {
                const Rgba p = At(std::min(2 * x + i % 2, width - 1), std::min(2 * y + i / 2, height - 1));
                r += p.r * p.a;
                g += p.g * p.a;
                b += p.b * p.a;
                a += p.a;
            }
            const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
            if (a > 0) half.At(x, y) = {byte(r / a), byte(g / a), byte(b / a), byte((a + 2) / 4)};
        }
    }
    return half;
}

void Bitmap::BleedEdges() {
    const auto bleed = [](Rgba& first, Rgba& second) {
        if (first.a == 0 && second.a != 0) first = {second.r, second.g, second.b, 0};
        if (second.a == 0 && first.a != 0) second = {first.r, first.g, first.b, 0};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x > 0) bleed(At(x - 1, y), At(x, y));
            if (y > 0) bleed(At(x, y - 1), At(x, y));
        }
    }
}

}  // namespace engine
