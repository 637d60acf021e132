#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"

namespace engine {

class Painter;
struct ShapedText;

// A component that is drawn, in its node's space and before the node's children.
class Graphic : public Component {
public:
    Color color;

    virtual void Draw(Painter& painter) = 0;

    void Awake() override { node().graphics_.push_back(this); }
    void OnCopied(const Component& original) override { color = static_cast<const Graphic&>(original).color; }
};

// A picture in the world, centred on its node.
class SpriteRenderer final : public Graphic {
public:
    static constexpr float kPixelsPerUnit = 192;

    Sprite sprite = nullptr;
    // In the node's units; 0 draws the picture at kPixelsPerUnit.
    float width = 0;

    void OnCopied(const Component& original) override;
    void Draw(Painter& painter) override;
};

// A picture that covers its node's rectangle.
class Image final : public Graphic {
public:
    enum class Mode {
        Fit,      // as large as fits, keeping its shape
        Stretch,  // over the whole rectangle
        Sliced,   // the outer thirds keep their size and the middle third stretches
        Solid,    // no picture, only the colour
    };
    enum class Fill { FromLeft, FromBottom };

    Sprite sprite = nullptr;
    Mode mode = Mode::Fit;
    // The share that is drawn.
    float fillAmount = 1;
    Fill fill = Fill::FromLeft;

    void OnCopied(const Component& original) override;
    void Draw(Painter& painter) override;
};

enum class Face { Body, Heading };
enum class Align { Left, Centre, Right };

struct TextStyle {
    // In the node's units. Text that does not fit its rectangle is drawn smaller.
    float size = 40;
    Face face = Face::Body;
    Align align = Align::Centre;
    bool alignTop = false;
    // Break lines at blanks, or within a word that is too long.
    bool wraps = false;
    // The last word goes on a line of its own, as an amount under its name, however short the whole.
    bool lastWordApart = false;
    // Obey <color=...> tags. Off for whatever other players wrote.
    bool rich = true;
    bool outlined = true;
    // The outline's thickness, as a multiple of the usual.
    float outlineWeight = 1;
    // A dark copy just below, which lifts the letters off any background.
    bool shadowed = false;
    // The size changes from frame to frame, so scale a few sizes of letters instead of rasterising each.
    bool zooms = false;

    bool operator==(const TextStyle&) const = default;
};

// Text within its node's rectangle, or around the node's position if that has no size.
class Text final : public Graphic {
public:
    Text();
    ~Text() override;

    TextStyle style;
    // The share of the letters that is drawn.
    float revealed = 1;
    // Draws a caret before the letter of that number.
    std::optional<int> caret;

    void Set(std::string_view text);
    const std::string& Get() const { return text_; }
    // As it reads on screen, without colour tags.
    std::string Plain() const;

    void OnCopied(const Component& original) override;
    void Draw(Painter& painter) override;

private:
    std::string text_;
    std::unique_ptr<ShapedText> shaped_;
};

}  // namespace engine
