#pragma once

#include <array>
#include <memory>

#include "engine/render/Bitmap.h"

namespace engine {

struct Texture {
    Bitmap bitmap;
    // The rows that changed since the window last copied them.
    int staleTop = 0;
    int staleBottom = 0;
    // The window's own copy.
    std::shared_ptr<void> uploaded;
    // The pixels never change, so once the window has its copy, this one goes; the size stays.
    bool isFinal = false;
};

// One textured parallelogram on the screen, in pixels with y down.
struct Quad {
    // Null for a plain colour.
    Texture* texture;
    // Maps the texture's pixels to the screen.
    Affine toScreen;
    Rect source;
    Rect clip;
    Color color;
    int order;
    // A part of the screen that this quad and those right after it cover completely.
    Rect covers;

    std::array<Vec2, 4> SourceCorners() const {
        return {source.min, Vec2{source.max.x, source.min.y}, source.max, Vec2{source.min.x, source.max.y}};
    }
    // Within the clip.
    Rect ScreenBounds() const;
};

// A frame, back to front. The window hands it to the graphics card; Rasterize draws it without one.
using DrawList = std::vector<Quad>;

Bitmap Rasterize(const DrawList& quads, int width, int height);

}  // namespace engine
