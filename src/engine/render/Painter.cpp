#include "engine/render/Painter.h"

#include <malloc.h>

#include "engine/render/TextLayout.h"

namespace engine {
namespace {

constexpr Color kOutlineColor = Color::Hex(0x2b1b2e);
constexpr std::size_t kPictureBudgetBytes = 32 << 20;
constexpr std::size_t kBytesWorthTrimming = 16 << 20;
constexpr std::uint64_t kFramesBetweenSweeps = 300;
constexpr int kLargePicture = 500;
constexpr int kCellSize = 48;
// In pixels. Smaller covers hide too little to be worth testing against.
constexpr float kSmallestCover = 30000;
constexpr int kLargestLetter = 400;
constexpr float kZoomStep = 1.5f;

Vec2 Round(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}

std::size_t BytesOf(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(Rgba);
}

// The smallest level that is not enlarged by more than a tenth.
int LevelFor(float screenPerPixel) {
    return static_cast<int>(std::clamp(std::log2(1.1f / std::max(screenPerPixel, 1e-3f)), 0.0f, 4.0f));
}

// Maps one rectangle onto another.
Affine Between(const Rect& from, const Rect& to) {
    const Vec2 scale = to.Size() / from.Size();
    return Affine::Of(to.min - from.min * scale, 0, scale);
}

// The opaque rows at the bottom, or else the middle slice if that is opaque.
Rect OpaquePart(const Bitmap& bitmap) {
    const Vec2 size{bitmap.width, bitmap.height};
    float top = size.y;
    while (top > 0 && bitmap.IsOpaque({{0, top - 1}, {size.x, top}})) --top;
    if (top < size.y) return {{0, top}, size};
    const Rect middle{Round(size / 3.0f), Round(size * 2.0f / 3.0f)};
    return bitmap.IsOpaque(middle) ? middle : Rect{};
}

}  // namespace

Painter::Painter(const FontFiles& fonts) : fonts_(fonts) {}

int Painter::ScreenHeight(int screenWidth) {
    return static_cast<int>(std::lround(screenWidth * kCanvasHeight / kCanvasWidth));
}

const DrawList& Painter::Paint(Node& root, int screenWidth) {
    quads_.clear();
    fonts_.Trim();
    if (++frame_ % kFramesBetweenSweeps == 0) DropUnusedLevels();

    screenWidth_ = screenWidth;
    const Vec2 screen{screenWidth, ScreenHeight(screenWidth)};
    const float unit = screen.x / kWorldWidth;
    state_ = {Affine::Of(screen * 0.5f, 0, {unit, -unit}), unit, {Vec2{0}, screen}};
    PaintNode(root);
    std::ranges::stable_sort(quads_, {}, &Quad::order);
    DropHiddenQuads();
    decoded_ = {};
    return quads_;
}

// An open panel hides most of the field, and the ground most of the sky.
void Painter::DropHiddenQuads() {
    std::vector<Rect> covers;
    for (auto quad = quads_.rbegin(); quad != quads_.rend(); ++quad) {
        const Rect bounds = quad->ScreenBounds();
        if (std::ranges::any_of(covers,
                                [&](const Rect& cover) { return cover.Intersect(bounds) == bounds; })) {
            quad->source = {};
        }
        const Vec2 covered = quad->covers.Size();
        if (covered.x > 0 && covered.x * covered.y >= kSmallestCover) covers.push_back(quad->covers);
    }
    std::erase_if(quads_, [](const Quad& quad) { return quad.source.IsEmpty(); });
}

void Painter::PaintNode(Node& node) {
    if (!node.IsActive() || node.culled) return;
    const State outer = state_;
    const Flourish& flourish = node.flourish;
    state_.toScreen = outer.toScreen * Affine::Of(node.LocalPosition() + flourish.offset, node.Rotation(),
                                                  node.LocalScale() * flourish.scale);
    state_.pixelsPerUnit *= std::abs(node.LocalScale().y);
    state_.tint = outer.tint * flourish.tint;
    state_.order = node.sortingOrder.value_or(outer.order);

    // The rows of a long list that are scrolled away end here.
    const Rect bounds = state_.toScreen * Rect::Centred(node.Size());
    if (bounds.IsEmpty() || node.Rotation() != 0 || !bounds.Intersect(state_.clip).IsEmpty()) {
        for (Graphic* graphic : node.graphics_) {
            if (graphic->color.a > 0) graphic->Draw(*this);
        }
        if (node.clipsChildren) Clip(Rect::Centred(node.Size()));
        for (const auto& child : node.children_) PaintNode(*child);
    }
    state_ = outer;
}

void Painter::Clip(const Rect& rect) {
    const Rect onScreen = state_.toScreen * rect;
    state_.clip = state_.clip.Intersect({Round(onScreen.min), Round(onScreen.max)});
}

const Bitmap& Painter::Decode(Sprite sprite) {
    if (decoded_.first != sprite) {
        decoded_ = {sprite, Bitmap::LoadPng(sprite->file)};
        freedBytes_ += BytesOf(decoded_.second);
    }
    return decoded_.second;
}

Vec2 Painter::PixelSize(Sprite sprite) {
    Picture& picture = pictures_[sprite];
    if (picture.size.x == 0) {
        const Bitmap& bitmap = Decode(sprite);
        picture.size = {bitmap.width, bitmap.height};
        picture.opaque = OpaquePart(bitmap);
    }
    return picture.size;
}

void Painter::Preload(Sprite sprite) {
    GetLevel(sprite, LevelFor(screenWidth_ / PixelSize(sprite).x));
}

Painter::Level& Painter::GetLevel(Sprite sprite, int level) {
    std::unique_ptr<Level>& slot = pictures_[sprite].levels[level];
    if (!slot) {
        const Bitmap& whole = Decode(sprite);
        // Cut on the level's own grid, and keep one clear pixel around the ink for smooth edges.
        const float grid = static_cast<float>(1 << level);
        const Rect ink = whole.InkBounds();
        const Rect area =
            Rect{Vec2(glm::ivec2(ink.min / grid) - 1) * grid, Vec2(glm::ivec2(ink.max / grid) + 2) * grid}
                .Intersect({Vec2{0}, {whole.width, whole.height}});
        Bitmap bitmap = ink.IsEmpty() ? Bitmap() : whole.Cropped(area);
        for (int i = 0; i < level; ++i) bitmap = bitmap.Halved();
        bitmap.BleedEdges();
        const bool isLarge = std::max(bitmap.width, bitmap.height) > kLargePicture;
        std::vector<Rect> cells = bitmap.InkCells(isLarge ? kCellSize : kLargePicture);
        slot = std::make_unique<Level>(Level{{std::move(bitmap)}, area.min, std::move(cells)});
    }
    slot->lastUsed = frame_;
    return *slot;
}

// Over the budget, whatever was not drawn lately goes; it is read again when it is needed.
void Painter::DropUnusedLevels() {
    std::vector<std::unique_ptr<Level>*> held;
    std::size_t bytes = 0;
    for (auto& [sprite, picture] : pictures_) {
        for (auto& level : picture.levels) {
            if (!level) continue;
            held.push_back(&level);
            bytes += BytesOf(level->texture.bitmap);
        }
    }
    std::ranges::sort(held, {}, [](const auto* level) { return (*level)->lastUsed; });
    for (auto* level : held) {
        if (bytes <= kPictureBudgetBytes || (*level)->lastUsed + kFramesBetweenSweeps > frame_) break;
        bytes -= BytesOf((*level)->texture.bitmap);
        freedBytes_ += BytesOf((*level)->texture.bitmap);
        level->reset();
    }
    // Freed pictures leave holes that the allocator would keep. Handing them back takes milliseconds.
    if (freedBytes_ < kBytesWorthTrimming) return;
    malloc_trim(0);
    freedBytes_ = 0;
}

void Painter::Push(Texture* texture, const Affine& toScreen, const Rect& source, Color color) {
    color = color * state_.tint;
    if (color.a <= 0 || source.IsEmpty() || state_.clip.IsEmpty()) return;
    quads_.push_back({texture, toScreen, source, state_.clip, color, state_.order});
}

void Painter::DrawSolid(const Rect& rect, Color color) {
    Push(nullptr, state_.toScreen, rect, color);
}

void Painter::DrawPart(Sprite sprite, const Rect& source, const Affine& toScreen, int level, Color color) {
    Level& held = GetLevel(sprite, level);
    const Affine toPicture = Affine::Of(held.corner, 0, Vec2(1 << level));
    const Rect wanted = toPicture.Inverse() * source;
    const std::size_t first = quads_.size();
    for (const Rect& cell : held.cells)
        Push(&held.texture, toScreen * toPicture, wanted.Intersect(cell), color);

    const Rect opaque = pictures_[sprite].opaque.Intersect(source);
    if (first < quads_.size() && quads_[first].color.a == 1 && toScreen.IsUpright() && !opaque.IsEmpty()) {
        quads_[first].covers = (toScreen * opaque).Intersect(state_.clip);
    }
}

void Painter::DrawPixels(Sprite sprite, const Affine& toLocal, Color color) {
    const Affine toScreen = state_.toScreen * toLocal;
    const float scale = std::max(Length(toScreen.x), Length(toScreen.y));
    if (scale > 0) DrawPart(sprite, {Vec2{0}, PixelSize(sprite)}, toScreen, LevelFor(scale), color);
}

void Painter::DrawStretched(Sprite sprite, const Rect& rect, Color color) {
    const Vec2 scale = rect.Size() / PixelSize(sprite);
    DrawPixels(sprite, Affine::Of({rect.min.x, rect.max.y}, 0, {scale.x, -scale.y}), color);
}

void Painter::DrawSliced(Sprite sprite, const Rect& rect, Color color) {
    const Vec2 third = PixelSize(sprite) / 3.0f;
    const Rect screen = state_.toScreen * rect;
    if (screen.IsEmpty()) return;
    // Corners shrink together where the rectangle is too small for them.
    const Vec2 room = screen.Size() / (2.0f * third);
    const float scale = std::min({Length(state_.toScreen.y), room.x, room.y});
    // On whole pixels, so that no seam shows between the slices.
    const Vec2 corner = Round(third * scale);
    const Vec2 low = Round(screen.min);
    const Vec2 high = Round(screen.max);
    const Vec2 inner{std::max(low.x + corner.x, high.x - corner.x),
                     std::max(low.y + corner.y, high.y - corner.y)};
    const std::array<Vec2, 4> cuts = {low, low + corner, inner, high};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect target{{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
            const Rect source{third * Vec2{column, row}, third * Vec2{column + 1, row + 1}};
            if (!target.IsEmpty()) DrawPart(sprite, source, Between(source, target), LevelFor(scale), color);
        }
    }
}

void Painter::DrawText(const ShapedText& text, Color color, float revealed, std::optional<int> caret) {
    const auto count = static_cast<std::size_t>(std::clamp(revealed, 0.0f, 1.0f) * text.letters.size());
    if (text.style.outlined) DrawLetters(text, count, color, true);
    DrawLetters(text, count, color, false);
    if (caret) {
        const Vec2 pen = *caret < std::ssize(text.letters) ? text.letters[*caret].pen : text.end;
        DrawSolid({pen - Vec2{0, 0.2f} * text.size, pen + Vec2{0.08f, 0.9f} * text.size}, color);
    }
}

void Painter::DrawLetters(const ShapedText& text, std::size_t count, Color color, bool outline) {
    const float wanted = text.size * state_.pixelsPerUnit;
    if (!(wanted >= 1)) return;
    const float rasterised =
        text.style.zooms ? std::pow(kZoomStep, std::ceil(std::log(wanted) / std::log(kZoomStep))) : wanted;
    const int pixelSize = static_cast<int>(std::lround(std::min<float>(rasterised, kLargestLetter)));
    // Steady text is copied pixel for pixel from its letters, which keeps it sharp.
    const bool steady = !text.style.zooms && rasterised <= kLargestLetter;
    const float unit = (steady ? 1 : wanted / pixelSize) / state_.pixelsPerUnit;
    Affine toScreen = state_.toScreen * Affine::Of(Vec2{0}, 0, {unit, -unit});

    for (std::size_t i = 0; i < count; ++i) {
        const ShapedText::Letter& letter = text.letters[i];
        if (letter.code == U' ' || letter.code == U'\n') continue;
        const FontSet::Glyph& glyph = fonts_.GetGlyph(text.style.face, letter.code, pixelSize, outline);
        if (!glyph.page) continue;
        const Vec2 pen = state_.toScreen * letter.pen;
        toScreen.origin = (steady ? Round(pen) : pen) + toScreen.Direction(glyph.offset - glyph.source.min);
        const Color ink = outline            ? kOutlineColor
                          : glyph.isColoured ? Color{1, 1, 1}
                                             : letter.color.value_or(color);
        Push(glyph.page, toScreen, glyph.source, ink.WithAlpha(color.a));
    }
}

}  // namespace engine
