/*
 * Loads, saves, measures and resamples pictures held as rows of RGBA pixels. Decoding goes through
 * ReadPng, which LoadPng turns into an exception and PngFault into a returned reason. The ink
 * queries treat a pixel as visible when its alpha is not 0, and InkCells and IsOpaque build on
 * Cropped. Halved and Shrunk weight colours by alpha, so that clear pixels do not tint the result.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>
#include <png.h>

#include <array>
#include <fstream>
#include <memory>
#include <optional>

#include "base/Assets.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Straight into the bitmap, so that a large picture is never held twice; safe on any thread. Returns why
// the file cannot be decoded, or nothing.
std::optional<std::string> ReadPng(const std::string& file, Bitmap& bitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str())) {
        // Asks libpng to convert whatever the file holds to the four bytes of Rgba.
        image.format = PNG_FORMAT_RGBA;
        bitmap = Bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
        if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) return std::nullopt;
    }
    // Copied before the image is released. The bitmap is then emptied, so a failed read leaves no
    // half-filled picture.
    std::string reason = image.message;
    png_image_free(&image);
    bitmap = {};
    return reason;
}

}  // namespace

Bitmap Bitmap::LoadPng(const std::string& file) {
    Bitmap bitmap;
    if (auto reason = ReadPng(file, bitmap)) {
        throw base::FatalError(base::Refusal::BadPicture, file,
                               "cannot read the picture " + file + ": " + *reason);
    }
    return bitmap;
}

std::optional<std::string> Bitmap::PngFault(const std::string& file) {
    Bitmap bitmap;
    return ReadPng(file, bitmap);
}

glm::ivec2 Bitmap::PngSize(const std::string& file) {
    // The signature, the length and name of the first chunk, then its width and height.
    std::array<unsigned char, 24> header{};
    // A file that cannot be opened leaves the header at zero, and the signature test below refuses
    // it.
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(header.data()), header.size());
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin()) ||
        !std::equal(header.begin() + 12, header.begin() + 16, "IHDR")) {
        throw base::FatalError(base::Refusal::BadPicture, file, "cannot read the picture " + file);
    }
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0 is 1024.
    const auto word = [&](int at) {
        return static_cast<int>(header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                                header[at + 3]);
    };
    return {word(16), word(20)};
}

void Bitmap::SavePng(const std::string& file) const {
    // The surface borrows the pixels without copying or owning them, so freeing it leaves the
    // bitmap intact. SDL takes a pointer to mutable data, hence the cast.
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
        // Needs no lower bound, since this row is known to hold a visible pixel.
        int last = width - 1;
        while (At(last, y).a == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    // The right and bottom edges are exclusive, so any ink makes `right` at least 1, and 0 means
    // there was none. A single visible pixel at (3, 5) gives (3, 5) to (4, 6).
    return right == 0 ? Rect{} : Rect{{left, top}, {right, bottom}};
}

std::vector<Rect> Bitmap::InkCells(int cellSize) const {
    std::vector<Rect> cells;
    for (int y = 0; y < height; y += cellSize) {
        for (int x = 0; x < width; x += cellSize) {
            const Rect cell{{x, y}, {std::min(x + cellSize, width), std::min(y + cellSize, height)}};
            // Looks one pixel beyond the cell on every side, so a clear cell that borders on ink
            // is kept too, diagonal contact included.
            if (!Cropped({cell.min - 1.0f, cell.max + 1.0f}).InkBounds().IsEmpty()) cells.push_back(cell);
        }
    }
    return cells;
}

// An area that reaches outside the bitmap is not opaque, because Cropped fills that part with
// clear pixels. An empty area counts as opaque.
bool Bitmap::IsOpaque(const Rect& area) const {
    return std::ranges::all_of(Cropped(area).pixels, [](Rgba pixel) { return pixel.a == 255; });
}

Bitmap Bitmap::Cropped(const Rect& area) const {
    // The conversion to whole numbers drops fractions of the corner and the size.
    const glm::ivec2 corner(area.min);
    const glm::ivec2 size(area.Size());
    Bitmap cropped(size.x, size.y);
    const int from = std::max(0, corner.x);
    // The columns that both share. With a width of 4, a corner at -1 and a size of 6, `from` is 0
    // and four columns are copied, starting at column 1 of the result. Zero or less means no
    // overlap, and the result stays clear.
    const int count = std::min(width, corner.x + size.x) - from;
    for (int y = std::max(0, corner.y); count > 0 && y < std::min(height, corner.y + size.y); ++y) {
        std::copy_n(&At(from, y), count, &cropped.At(from - corner.x, y - corner.y));
    }
    return cropped;
}

Bitmap Bitmap::Halved() const {
    // Odd sizes round up, so a width of 5 gives 3. The last new column then reads column 4 twice
    // through the clamp below.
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
            // One opaque red pixel among three clear ones keeps its full red and gets alpha 64.
            // Dividing the colours by 4 would darken it instead.
            if (a > 0) half.At(x, y) = {byte(r / a), byte(g / a), byte(b / a), byte((a + 2) / 4)};
        }
    }
    return half;
}

// Never enlarges: both counts are held between 1 and the present size. A new pixel is therefore at
// least as large as an old one, which is why an old one touches two at most along an axis.
Bitmap Bitmap::Shrunk(int columns, int rows) const {
    columns = std::clamp(columns, 1, std::max(width, 1));
    rows = std::clamp(rows, 1, std::max(height, 1));
    // Each old pixel falls into at most two new ones along each axis; this gives the first and its share.
    struct Split {
        int first;
        float share;
    };
    const auto splits = [](int from, int to) {
        std::vector<Split> all(from);
        const double step = static_cast<double>(to) / from;
        for (int i = 0; i < from; ++i) {
            const double begin = i * step;
            const int first = std::min(static_cast<int>(begin), to - 1);
            const double end = std::min((i + 1) * step, static_cast<double>(to));
            // The share is measured in new pixels. From 5 to 3 the step is 0.6, so old pixel 1
            // spans 0.6 to 1.2: it gives 0.4 to new pixel 0 and the remaining 0.2 to new pixel 1.
            all[i] = {first, static_cast<float>(std::min(end, first + 1.0) - begin)};
        }
        return all;
    };
    const std::vector<Split> across = splits(width, columns);
    const std::vector<Split> down = splits(height, rows);

    // Colours weighted by alpha, for the new row being filled and the one after it.
    using Sum = std::array<float, 4>;
    std::vector<Sum> sums(2 * static_cast<std::size_t>(columns));
    std::vector<Sum> line(columns);
    Bitmap shrunk(columns, rows);
    // The shares that reach a new pixel add up to about 1, so the summed alpha is already the
    // average, while the colours still have to be divided by it. The sums are cleared for reuse.
    const auto finish = [&](int row, Sum* sum) {
        for (int x = 0; x < columns; ++x, ++sum) {
            const float alpha = (*sum)[3];
            if (alpha > 0) {
                const auto byte = [](float value) {
                    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
                };
                shrunk.At(x, row) = {byte((*sum)[0] / alpha), byte((*sum)[1] / alpha),
                                     byte((*sum)[2] / alpha), byte(alpha)};
            }
            *sum = {};
        }
    };
    const float acrossStep = static_cast<float>(columns) / width;
    const float downStep = static_cast<float>(rows) / height;
    int current = 0;
    const auto nextRow = [&] {
        finish(current++, sums.data());
        // The following row moves to the front, and the row just cleared by `finish` takes its
        // place behind it.
        std::swap_ranges(sums.begin(), sums.begin() + columns, sums.begin() + columns);
    };
    for (int y = 0; y < height; ++y) {
        std::ranges::fill(line, Sum{});
        for (int x = 0; x < width; ++x) {
            const Rgba p = At(x, y);
            if (p.a == 0) continue;
            const float a = p.a;
            const Sum value{p.r * a, p.g * a, p.b * a, a};
            const auto [first, share] = across[x];
            for (int c = 0; c < 4; ++c) line[first][c] += value[c] * share;
            // Rounding could leave a sliver for a column past the end, so the index is tested as
            // well.
            if (share < acrossStep && first + 1 < columns) {
                for (int c = 0; c < 4; ++c) line[first + 1][c] += value[c] * (acrossStep - share);
            }
        }
        // Old rows only add to `first` and the row after it, and `first` never falls, so the rows
        // before it are complete and can be written out.
        const auto [first, share] = down[y];
        while (current < first) nextRow();
        for (int x = 0; x < columns; ++x) {
            for (int c = 0; c < 4; ++c) sums[x][c] += line[x][c] * share;
            if (share < downStep && first + 1 < rows) {
                for (int c = 0; c < 4; ++c) sums[columns + x][c] += line[x][c] * (downStep - share);
            }
        }
    }
    while (current < rows) nextRow();
    return shrunk;
}

// Only the colour changes; alpha stays 0. Filled pixels therefore never pass their colour on, and
// the bleed reaches one pixel from the ink. Where several neighbours are visible, the last one
// visited wins.
void Bitmap::BleedEdges() {
    const auto bleed = [](Rgba& first, Rgba& second) {
        if (first.a == 0 && second.a != 0) first = {second.r, second.g, second.b, 0};
        if (second.a == 0 && first.a != 0) second = {first.r, first.g, first.b, 0};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Looking left and up is enough: each pair of neighbours meets once, and `bleed` works
            // in both directions.
            if (x > 0) bleed(At(x - 1, y), At(x, y));
            if (y > 0) bleed(At(x, y - 1), At(x, y));
        }
    }
}

}  // namespace engine
