#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
};

// Pixels in memory, row by row from the top, with straight alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Bitmap() = default;
    Bitmap(int columns, int rows, Rgba fill = {})
        : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

    // Both throw a base::FatalError that names the file.
    static Bitmap LoadPng(const std::string& file);
    // Why LoadPng would fail, in libpng's words, or nothing. It decodes the whole picture.
    static std::optional<std::string> PngFault(const std::string& file);
    // From the file's header alone.
    static glm::ivec2 PngSize(const std::string& file);
    void SavePng(const std::string& file) const;

    Rgba& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // The smallest rectangle that holds every visible pixel.
    Rect InkBounds() const;
    // The squares of a grid that hold a visible pixel or touch one.
    std::vector<Rect> InkCells(int cellSize) const;
    bool IsOpaque(const Rect& area) const;
    // What lies outside this bitmap comes out clear.
    Bitmap Cropped(const Rect& area) const;
    Bitmap Halved() const;
    // Averages the pixels that each new one covers, so that any factor of shrinking keeps the detail it can.
    Bitmap Shrunk(int columns, int rows) const;
    // Gives clear pixels the colour of a visible neighbour, so that smooth scaling leaves no dark fringe.
    void BleedEdges();
};

}  // namespace engine
