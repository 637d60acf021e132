#pragma once

#include "engine/render/FontSet.h"

namespace engine {

// Turns the scene into a list of quads for a screen of a given width. Graphics call the Draw functions in
// their own node's space. Pictures are kept in memory only in the sizes that are being drawn.
class Painter final {
public:
    struct State {
        Affine toScreen;
        // Screen pixels to one local unit, leaving flourishes aside.
        float pixelsPerUnit = 1;
        Rect clip;
        Color tint;
        int order = 0;
    };

    explicit Painter(const FontFiles& fonts);

    // Valid until the next call.
    const DrawList& Paint(Node& root, int screenWidth);
    // Decodes a picture for being drawn as wide as the screen.
    void Preload(Sprite sprite);
    static int ScreenHeight(int screenWidth);

    State Save() const { return state_; }
    void Restore(const State& state) { state_ = state; }
    void Clip(const Rect& rect);
    FontSet& Fonts() { return fonts_; }
    Vec2 PixelSize(Sprite sprite);

    void DrawSolid(const Rect& rect, Color color);
    // `toLocal` maps the picture's pixels, y down, to the node's space.
    void DrawPixels(Sprite sprite, const Affine& toLocal, Color color);
    void DrawStretched(Sprite sprite, const Rect& rect, Color color);
    void DrawSliced(Sprite sprite, const Rect& rect, Color color);
    void DrawText(const ShapedText& text, Color color, float revealed, std::optional<int> caret);

private:
    // A picture at half the size of the level before, without its clear border.
    struct Level {
        Texture texture;
        Vec2 corner{0};
        // What is drawn of it: without a graphics card, clear pixels cost as much as any.
        std::vector<Rect> cells;
        std::uint64_t lastUsed = 0;
    };
    struct Picture {
        Vec2 size{0};
        // Pixels that hide all behind them: the ground of a background, or the middle of a panel.
        Rect opaque;
        std::array<std::unique_ptr<Level>, 5> levels;
    };

    void PaintNode(Node& node);
    const Bitmap& Decode(Sprite sprite);
    Level& GetLevel(Sprite sprite, int level);
    void DrawPart(Sprite sprite, const Rect& source, const Affine& toScreen, int level, Color color);
    void DrawLetters(const ShapedText& text, std::size_t count, Color color, bool outline);
    void Push(Texture* texture, const Affine& toScreen, const Rect& source, Color color);
    void DropHiddenQuads();
    void DropUnusedLevels();

    FontSet fonts_;
    std::unordered_map<Sprite, Picture> pictures_;
    // The last picture read, since measuring one is nearly always followed by drawing it.
    std::pair<Sprite, Bitmap> decoded_;
    std::size_t freedBytes_ = 0;
    DrawList quads_;
    State state_;
    std::uint64_t frame_ = 0;
    int screenWidth_ = 0;
};

}  // namespace engine
