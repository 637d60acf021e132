#pragma once

#include <initializer_list>

#include "engine/Engine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "ui/Theme.h"

// The themed widgets that every screen is built from. A screen is one expression that reads like an outline:
//
//     Card().Height(200)({
//         ItemTile(row.Frame, row.EquipImg),
//         Column()({
//             Label("NameTxt").Heading().Left().Bind(row.NameTxt),
//             Amount("CostTxt", "Sprites/Goods/Gold").Bind(row.CostTxt),
//         }),
//         TextButton("UpgradeB", "강화").Size(260, 120).Bind(row.UpgradeB),
//     })
//
// In a row or column, whatever has no size along it shares the spare room, and whatever has none across it
// is stretched. Anywhere else an element fills its parent, or is centred if it has a size. Names make up
// the driver's paths; elements without one are left out of them.
namespace kit {

using engine::Vec2;

inline constexpr Vec2 kTopLeft{-1, 1}, kTop{0, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{-1, 0}, kCentre{0, 0}, kRight{1, 0};
inline constexpr Vec2 kBottomLeft{-1, -1}, kBottom{0, -1}, kBottomRight{1, -1};

// A node under construction. It waits in the engine's workshop until it is given a parent.
class Element final {
public:
    explicit Element(engine::Node& node) : node_(&node), content_(&node) {}
    // Children, padding and gaps then go to `content`.
    Element(engine::Node& node, engine::Node& content) : node_(&node), content_(&content) {}

    engine::Node& node() const { return *node_; }
    operator engine::Node&() const { return *node_; }

    Element operator()(std::initializer_list<Element> children) const;
    Element Add(Element child) const;
    Element Into(engine::Node& parent) const;
    Element Name(std::string_view name) const;
    Element Hidden() const;
    // Keeps presses from reaching what lies behind.
    Element Blocks() const;

    Element Size(float width, float height) const;
    Element Size(float side) const { return Size(side, side); }
    Element Width(float width) const;
    Element Height(float height) const;
    Element Grow(float share = 1) const;
    // Pins it to a spot of its parent, outside any row or column. The offset has y up.
    Element At(Vec2 anchor, float x = 0, float y = 0) const;
    Element Margin(engine::Insets margin) const;
    Element Margin(float all) const { return Margin({all, all, all, all}); }

    // Of a row, column or grid.
    Element Pad(engine::Insets padding) const;
    Element Pad(float all) const { return Pad({all, all, all, all}); }
    Element Gap(float gap) const;
    Element Justify(float share) const;
    // As high as its children need.
    Element Fit() const;

    // A nine-slice picture behind it, from Sprites/Ui: "Row", "Well", "Header", "Pill", "Bubble", ...
    Element Background(std::string_view name) const;
    // Of its own picture or text.
    Element Tint(engine::Color color) const;

    // These change its first text, which may be a button's caption.
    Element FontSize(float size) const;
    Element Ink(engine::Color color) const;
    Element Heading() const;
    Element Left() const;
    Element Right() const;
    Element Top() const;
    // Wraps, and makes a label that many lines high.
    Element Lines(int count) const;
    // Shows colour tags as they are: for whatever other players wrote.
    Element Plain() const;
    // Dark letters without an outline, for parchment.
    Element OnParchment() const;

    Element OnClick(std::function<void()> handler) const;
    template <class Owner>
    Element OnClick(Owner& owner, void (Owner::*handler)()) const {
        return OnClick(owner.Guard([&owner, handler] { (owner.*handler)(); }));
    }

    // Wires a field to the node, or to the first component of the field's type on it or below it.
    Element Bind(engine::Node*& field) const;
    template <class T>
    Element Bind(T*& field) const {
        field = node_->GetAllInChildren<T>().at(0);
        return *this;
    }
    // Wires a field to the node that takes its children: the moving part of a scroll list.
    Element BindContent(engine::Node*& field) const;
    // Adds a component, and wires a field to it if one is given.
    template <class T>
    Element With() const {
        node_->Add<T>();
        return *this;
    }
    template <class T>
    Element With(T*& field) const {
        field = &node_->Add<T>();
        return *this;
    }

private:
    engine::Text& FirstText() const;
    engine::Layout& ContentLayout() const;

    engine::Node* node_;
    engine::Node* content_;
};

enum class Hue { Gold, Green, Blue, Red, Purple, Gray };

// The root of a scene's widgets, covering the screen.
Element Canvas(engine::Node& sceneRoot);

// Structure. A stack lays its children over each other.
Element Stack(std::string_view name = {});
Element Row(std::string_view name = {});
Element Column(std::string_view name = {});
Element Grid(std::string_view name, Vec2 cellSize);
Element Spacer();
// Children go into a column that scrolls.
Element ScrollList(std::string_view name);

// Texts, one line high unless told otherwise. A label is filled by code; a caption is fixed.
Element Label(std::string_view name, std::string_view text = {});
Element Caption(std::string_view text);

// Pictures. An empty path leaves the picture to code.
Element Picture(std::string_view name, std::string_view sprite = {});
Element Icon(std::string_view sprite, float side);
// A grade frame with an item's picture in it.
Element ItemTile(engine::Image*& frame, engine::Image*& item, float side = 170);
// The red dot at the top right corner of a button; it starts hidden.
Element Badge(std::string_view name);
// A small picture followed by a label of that name.
Element Amount(std::string_view name, std::string_view sprite);

// Surfaces: a list row (a Row), a dark inset (a Column), and the band that titles a group of rows.
Element Card(std::string_view name = {});
Element Well(std::string_view name = {});
Element SectionHeader(std::string_view title);
// What a list shows while it is empty.
Element EmptyNote(std::string_view name, std::string_view sprite, std::string_view text);

// Buttons. A bare one has no look of its own; a coloured one is a Column for whatever is put into it.
Element BareButton(std::string_view name);
Element ColorButton(std::string_view name, Hue hue);
Element TextButton(std::string_view name, std::string_view caption, Hue hue = Hue::Gold);
Element IconButton(std::string_view name, std::string_view sprite, Hue hue = Hue::Purple);
Element CloseButton(std::string_view name);
// A row of tabs. Code marks the chosen tab by giving its Image the sprite TabSprite(true).
Element TabBar();
Element Tab(std::string_view name, std::string_view caption, bool selected = false);
engine::Sprite TabSprite(bool selected);

// Sliders: a bar only shows its value (Red, Green, Gold or Blue), and children lie over it.
Element Bar(std::string_view name, Hue hue);
Element KnobSlider(std::string_view name);
Element TextField(std::string_view name, std::string_view placeholder, int maxLetters);

// Windows; children go into a column below the title. A panel stands in the main panel region and comes to
// the front when it is shown. A dialog dims and blocks all behind it; a height of 0 fits its children.
Element Panel(std::string_view name, std::string_view title, std::string_view icon, Element closeButton);
Element Dialog(std::string_view name, std::string_view title, Vec2 size, Element closeButton);
// A dialog without a title bar.
Element Popup(std::string_view name, Vec2 size);
// A banner across a popup's top edge.
Element Ribbon(std::string_view name, std::string_view text);

}  // namespace kit
