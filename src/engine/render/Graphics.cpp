/*
 * Draws pictures and text by handing the Painter rectangles in the node's own space, centred on
 * the node. The Draw methods only read the fields, apart from Text, which keeps its shaped letters
 * between frames and shapes them again when text, style or box has changed. Each OnCopied passes
 * the copy up to Graphic first, for the colour.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace engine {

void SpriteRenderer::OnCopied(const Component& original) {
    Graphic::OnCopied(original);
    const auto& renderer = static_cast<const SpriteRenderer&>(original);
    sprite = renderer.sprite;
    width = renderer.width;
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    const Vec2 pixels = painter.PixelSize(sprite);
    // One factor serves both axes, so the shape is kept: at width 0 a picture of 384 by 192 pixels
    // covers 2 by 1 units.
    const float unit = width > 0 ? width / pixels.x : 1 / kPixelsPerUnit;
    painter.DrawStretched(sprite, Rect::Centred(pixels * unit), color);
}

void Image::OnCopied(const Component& original) {
    Graphic::OnCopied(original);
    const auto& image = static_cast<const Image&>(original);
    sprite = image.sprite;
    mode = image.mode;
    fillAmount = image.fillAmount;
    fill = image.fill;
}

void Image::Draw(Painter& painter) {
    // Written as a negation so that a NaN amount draws nothing either.
    if (!(fillAmount > 0) || (!sprite && mode != Mode::Solid)) return;
    Rect rect = Rect::Centred(node().Size());
    if (mode == Mode::Fit) {
        const Vec2 pixels = painter.PixelSize(sprite);
        const Vec2 room = node().Size() / pixels;
        // The tighter side decides: 400 by 400 pixels in a node of 200 by 100 give min(0.5, 0.25),
        // so 100 by 100.
        rect = Rect::Centred(pixels * std::min(room.x, room.y));
    }

    const auto saved = painter.Save();
    if (fillAmount < 1) {
        Rect filled = rect;
        const int axis = fill == Fill::FromLeft ? 0 : 1;
        filled.max[axis] = Lerp(rect.min[axis], rect.max[axis], fillAmount);
        painter.Clip(filled);
    }
    if (mode == Mode::Solid) {
        painter.DrawSolid(rect, color);
    } else if (mode == Mode::Sliced) {
        painter.DrawSliced(sprite, rect, color);
    } else {
        painter.DrawStretched(sprite, rect, color);
    }
    painter.Restore(saved);
}

Text::Text() = default;
Text::~Text() = default;

void Text::Set(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    // Shaping waits for Draw, where the fonts are at hand, so several calls in one frame cost one
    // shaping.
    if (shaped_) shaped_->isStale = true;
}

std::string Text::Plain() const {
    return style.rich ? StripColorTags(text_) : text_;
}

void Text::OnCopied(const Component& original) {
    Graphic::OnCopied(original);
    const auto& text = static_cast<const Text&>(original);
    style = text.style;
    Set(text.text_);
}

void Text::Draw(Painter& painter) {
    if (text_.empty() && !caret) return;
    if (!shaped_) shaped_ = std::make_unique<ShapedText>();
    if (shaped_->isStale || shaped_->style != style || shaped_->box != node().Size()) {
        *shaped_ = ShapeText(painter.Fonts(), text_, style, node().Size());
    }
    painter.DrawText(*shaped_, color, revealed, caret);
}

}  // namespace engine
