/*
 * Draws a list of quads into a bitmap on the processor. Rasterize takes them back to front, limits
 * each to its ScreenBounds, maps every pixel centre back into the texture, and blends the smoothed
 * sample over what is already there.
 */
#include "engine/render/DrawList.h"

namespace engine {
namespace {

Color ToColor(Rgba pixel) {
    return Color{1.0f * pixel.r, 1.0f * pixel.g, 1.0f * pixel.b, 1.0f * pixel.a} * (1 / 255.0f);
}

Color SampleSmooth(const Bitmap& bitmap, Vec2 at) {
    // Pixel centres lie at halves: 2.5 gives pixel 2 alone, and 3.0 an even mix of 2 and 3. The
    // clamp repeats the edge pixels outwards.
    const float x = std::clamp(at.x - 0.5f, 0.0f, bitmap.width - 1.0f);
    const float y = std::clamp(at.y - 0.5f, 0.0f, bitmap.height - 1.0f);
    const int left = static_cast<int>(x);
    const int top = static_cast<int>(y);
    const int right = std::min(left + 1, bitmap.width - 1);
    const auto row = [&](int line) {
        return Lerp(ToColor(bitmap.At(left, line)), ToColor(bitmap.At(right, line)), x - left);
    };
    return Lerp(row(top), row(std::min(top + 1, bitmap.height - 1)), y - top);
}

void Blend(Rgba& pixel, Color color) {
    if (color.a <= 0) return;
    const Color mixed = Lerp(ToColor(pixel), color, color.a);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
    };
    // The screen starts opaque and stays so.
    pixel = {byte(mixed.r), byte(mixed.g), byte(mixed.b), 255};
}

}  // namespace

// The upright box around all four corners, so a turned quad does not fill it.
Rect Quad::ScreenBounds() const {
    const Vec2 first = toScreen * source.min;
    Rect bounds{first, first};
    for (const Vec2 corner : SourceCorners()) {
        const Vec2 p = toScreen * corner;
        bounds = {{std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)},
                  {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)}};
    }
    return bounds.Intersect(clip);
}

Bitmap Rasterize(const DrawList& quads, int width, int height) {
    Bitmap screen(width, height, {0, 0, 0, 255});
    for (const Quad& quad : quads) {
        const Rect area = quad.ScreenBounds().Intersect({Vec2{0}, {width, height}});
        if (area.IsEmpty()) continue;
        // Takes the pixels whose centres lie inside: an edge at 2.6 rounds to 3, as the centre 2.5
        // is outside. Two quads that share that edge meet there without a gap or a doubled column.
        const glm::ivec2 from(area.min + 0.5f);
        const glm::ivec2 to(area.max + 0.5f);
        const Affine toTexture = quad.toScreen.Inverse();
        // An upright quad's rounded bounds are exact. Testing again would open seams between neighbours.
        const bool isUpright = quad.toScreen.IsUpright();
        for (int y = from.y; y < to.y; ++y) {
            for (int x = from.x; x < to.x; ++x) {
                const Vec2 at = toTexture * (Vec2{x, y} + 0.5f);
                if (!isUpright && !quad.source.Contains(at)) continue;
                Blend(screen.At(x, y),
                      quad.texture ? SampleSmooth(quad.texture->bitmap, at) * quad.color : quad.color);
            }
        }
    }
    return screen;
}

}  // namespace engine
