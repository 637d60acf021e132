#pragma once

#include <bitset>

#include "engine/render/FontSet.h"

namespace engine {

// Turns the scene into a list of quads for a screen of a given width. Graphics call the Draw functions in
// their own node's space. Pictures are decoded on worker threads, each in the size that it is drawn, and
// the least recently drawn go first when they take more than their budget.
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
    ~Painter();

    // A window's painter draws a picture from another of its sizes while the right one is being decoded. Else
    // each frame waits for its pictures, as pictures for tests and the driver must.
    bool showsNearbySizes = false;

    // Valid until the next call. A picture that is shown for the first time is waited for, together with all
    // others that the frame lacks.
    const DrawList& Paint(Node& root, int screenWidth);
    // Starts decoding a picture for being drawn as wide as the screen.
    void Preload(Sprite sprite);
    // Starts decoding what the node and those below it would show, shown or hidden, in the sizes that they
    // would have now, and rasterises their letters.
    void Preload(Node& node);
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

    // Each level is smaller than the one before by a fourth of a halving.
    static constexpr int kLevels = 17;
    // For tests and benchmarks.
    std::size_t pictureBudgetBytes = 32 << 20;
    std::size_t HeldBytes() const { return heldBytes_; }
    bool Holds(Sprite sprite) const;
    std::uint64_t FramesThatWaited() const { return framesThatWaited_; }

private:
    class Decoder;
    struct Decoded;

    // A picture at one of its sizes, without its clear border.
    struct Level {
        Texture texture;
        Vec2 corner{0};
        // Picture pixels to one of the level's.
        Vec2 scale{1};
        // What is drawn of it: without a graphics card, clear pixels cost as much as any.
        std::vector<Rect> cells;
        std::size_t bytes = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Picture {
        Vec2 size{0};
        // Pixels that hide all behind them: the ground of a background, or the middle of a panel.
        Rect opaque;
        std::array<std::unique_ptr<Level>, kLevels> levels;
        std::bitset<kLevels> requested;
        std::bitset<kLevels> needed;
    };

    void PaintAll(Node& root);
    void PaintNode(Node& node);
    void Enter(const Node& node);
    // Null when no size of the picture is there yet.
    Level* GetLevel(Sprite sprite, int level, bool isSeen);
    void Request(Sprite sprite, int level, bool isNeeded);
    void Receive(bool waits);
    void DrawPart(Sprite sprite, const Rect& source, const Affine& toScreen, int level, Color color);
    enum class Pass { Shadow, Outline, Ink };
    void DrawLetters(const ShapedText& text, std::size_t count, Color color, Pass pass);
    void Push(Texture* texture, const Affine& toScreen, const Rect& source, Color color);
    void DropHiddenQuads();
    void DropOverBudget();
    void DropUnusedLevels();
    void Drop(std::unique_ptr<Level>& level);

    FontSet fonts_;
    std::unique_ptr<Decoder> decoder_;
    std::unordered_map<Sprite, Picture> pictures_;
    std::size_t heldBytes_ = 0;
    std::size_t freedBytes_ = 0;
    DrawList quads_;
    State state_;
    std::uint64_t frame_ = 0;
    std::uint64_t framesThatWaited_ = 0;
    int screenWidth_ = 0;
    bool isPreloading_ = false;
    // Pictures that the frame being painted lacks.
    bool lacksPictures_ = false;
};

}  // namespace engine
