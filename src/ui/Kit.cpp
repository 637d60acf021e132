/*
 * Builds UI node trees from small chained calls. An Element is a light handle on two nodes: the
 * outer one, which takes size, place and look, and the content node, which takes children and
 * layout settings. For plain pieces both are the same node, while ScrollList and Popup return a
 * pair. The setters are const because they change the nodes and not the handle, and they return
 * the handle so that calls can be chained. Larger pieces are presets over Stack, Row and Column,
 * so a caller can still override a preset's size, padding or gap afterwards.
 */
#include "ui/Kit.h"

namespace kit {

using namespace engine;

namespace {

// Height of a line of text as a multiple of its font size: size 40 takes 52.
constexpr float kLinePitch = 1.3f;
// Indexed by the numeric value of Hue, so the order here has to follow the enum, and a new hue
// needs its name here too. The names are also the endings of sprite files.
constexpr const char* kHueNames[] = {"Gold", "Green", "Blue", "Red", "Purple", "Gray"};

Sprite UiSprite(std::string_view name) {
    return LoadSprite("Sprites/Ui/" + std::string(name));
}

// A hue of value 3 turns "Button" into "Button_Red", which UiSprite then looks for under
// "Sprites/Ui/".
std::string WithHue(std::string name, Hue hue) {
    return name + "_" + kHueNames[static_cast<int>(hue)];
}

// The Layout has to be added before Gap, which looks it up. Each row, column and grid thus starts
// with the theme's gap until a caller sets another.
Element Arranged(std::string_view name, Layout::Kind kind) {
    const Element element = Stack(name);
    element.node().Add<Layout>().kind = kind;
    return element.Gap(theme::kGap);
}

// Of windows that share one spot, the one opened last is the one seen.
class RaisesWhenShown final : public Component {
public:
    void OnEnable() override { isDue_ = true; }
    // Not in OnEnable, which may run while the parent is walking over its children.
    void LateUpdate() override {
        // The flag is cleared as it is read, so a window is raised once for each time it is
        // enabled and not on every frame.
        if (std::exchange(isDue_, false)) node().SetAsLastSibling();
    }

private:
    bool isDue_ = false;
};

// Plays each time the window is enabled, not just the first. The scale runs from 0.92 at t = 0 to
// 1 at t = 1, and the OutBack easing carries it slightly past full size before it settles.
class PopsIn final : public Component {
public:
    void OnEnable() override {
        tween::Custom(*this, 0.16f, [this](float t) {
            node().flourish.scale = 0.92f + 0.08f * t;
        }).SetEase(Ease::OutBack);
    }
};

Element TitleBar(std::string_view title, Element closeButton) {
    return Row().Background("Header").Height(124).Pad({36, 0, 10, 0})({
        Label("Title", title).Heading().FontSize(theme::kTitle).Ink(theme::kGold).Left(),
        closeButton,
    });
}

}  // namespace

// Appends to what is already there, so a piece that comes with children, such as a Dialog with its
// title bar, can be called again to add more below them.
Element Element::operator()(std::initializer_list<Element> children) const {
    for (const Element& child : children) Add(child);
    return *this;
}

// Children go to the content node: in a ScrollList they land in the scrolled column, in a Popup in
// the window and not on the scrim.
Element Element::Add(Element child) const {
    child.Into(*content_);
    return *this;
}

Element Element::Into(Node& parent) const {
    node_->SetParent(parent);
    return *this;
}

Element Element::Name(std::string_view name) const {
    node_->name = name;
    return *this;
}

Element Element::Hidden() const {
    node_->SetActive(false);
    return *this;
}

Element Element::Blocks() const {
    node_->blocksPointer = true;
    return *this;
}

Element Element::Size(float width, float height) const {
    node_->SetSize({width, height});
    return *this;
}

// Reads the height back and sets it again, so a height set earlier survives.
Element Element::Width(float width) const {
    return Size(width, node_->GetBox().size.y);
}

Element Element::Height(float height) const {
    node_->SetHeight(height);
    return *this;
}

Element Element::Grow(float share) const {
    node_->EditBox().grow = share;
    return *this;
}

// Also marks the box as floating, so the place comes from the anchor and offset given here.
Element Element::At(Vec2 anchor, float x, float y) const {
    Box& box = node_->EditBox();
    box.anchor = anchor;
    box.offset = {x, y};
    box.floating = true;
    return *this;
}

Element Element::Margin(Insets margin) const {
    node_->EditBox().margin = margin;
    return *this;
}

Element Element::Pad(Insets padding) const {
    ContentLayout().padding = padding;
    return *this;
}

Element Element::Gap(float gap) const {
    ContentLayout().gap = gap;
    return *this;
}

Element Element::Justify(float share) const {
    ContentLayout().justify = share;
    return *this;
}

Element Element::Fit() const {
    ContentLayout().fitsContent = true;
    return *this;
}

// Reuses an Image that the node already has, so a second call changes the skin instead of adding
// another picture.
Element Element::Background(std::string_view name) const {
    Image* image = node_->Get<Image>();
    if (!image) image = &node_->Add<Image>();
    image->sprite = UiSprite(name);
    image->mode = Image::Mode::Sliced;
    return *this;
}

// Colours only the first Graphic found from the outer node down. Popup tints its scrim before the
// window is added, when the scrim's own picture is the only one to find.
Element Element::Tint(Color color) const {
    node_->GetAllInChildren<Graphic>().at(0)->color = color;
    return *this;
}

// Scales the label's height with the font, which needs the old size and so happens before it is
// overwritten. A label 52 high at size 40 becomes 78 high at size 60. Two lines stay two lines, so
// FontSize and Lines work in either order. A height of zero is left alone.
Element Element::FontSize(float size) const {
    Text& text = FirstText();
    const float height = text.node().GetBox().size.y;
    if (height > 0) text.node().SetHeight(height * size / text.style.size);
    text.style.size = size;
    return *this;
}

Element Element::Ink(Color color) const {
    FirstText().color = color;
    return *this;
}

Element Element::Heading() const {
    FirstText().style.face = Face::Heading;
    return *this;
}

Element Element::Left() const {
    FirstText().style.align = Align::Left;
    return *this;
}

Element Element::Right() const {
    FirstText().style.align = Align::Right;
    return *this;
}

Element Element::Top() const {
    FirstText().style.alignTop = true;
    return *this;
}

// Fixes the height for this many lines at the current font size: two lines at size 40 take 40 *
// 1.3 * 2 = 104. The text wraps but the height does not follow its real length.
Element Element::Lines(int count) const {
    Text& text = FirstText();
    text.style.wraps = true;
    text.node().SetHeight(text.style.size * kLinePitch * count);
    return *this;
}

Element Element::Plain() const {
    FirstText().style.rich = false;
    return *this;
}

Element Element::OnParchment() const {
    FirstText().style.outlined = false;
    return Ink(theme::kInk);
}

// Adds to the handlers already on the first Button found; it replaces none. The element must hold
// a Button, on itself or below.
Element Element::OnClick(std::function<void()> handler) const {
    node_->GetAllInChildren<Button>().at(0)->onClick.Add(std::move(handler));
    return *this;
}

// Stores the outer node, the one to switch on and off. For a Popup that is the scrim, so the
// window inside goes with it.
Element Element::Bind(Node*& field) const {
    field = node_;
    return *this;
}

// Stores the node that takes children, for code that fills a list after it is built.
Element Element::BindContent(Node*& field) const {
    field = content_;
    return *this;
}

// Searches from the outer node down, which lets a text setter on a button reach its caption. With
// several texts inside, only the first is changed. At least one must exist when the setter is
// called, so captions are added before they are styled.
Text& Element::FirstText() const {
    return *node_->GetAllInChildren<Text>().at(0);
}

// Starts at the content node, so padding or gap set on a ScrollList applies to the column that
// scrolls. A bare Stack has no Layout of its own, and the search then goes on into its children.
Layout& Element::ContentLayout() const {
    return *content_->GetAllInChildren<Layout>().at(0);
}

// Sizes below this node are in canvas units; the scale turns them into world units,
// kCanvasPerWorldUnit of them to one.
Element Canvas(Node& sceneRoot) {
    const Element canvas = Stack("Canvas").Size(kCanvasWidth, kCanvasHeight).Into(sceneRoot);
    canvas.node().SetLocalScale(Vec2{1 / kCanvasPerWorldUnit});
    canvas.node().sortingOrder = theme::kCanvasOrder;
    return canvas;
}

Element Stack(std::string_view name) {
    Node& node = NewNode(std::string(name));
    node.EditBox().anchor = kCentre;
    return Element(node);
}

Element Row(std::string_view name) {
    return Arranged(name, Layout::Kind::Row);
}

Element Column(std::string_view name) {
    return Arranged(name, Layout::Kind::Column);
}

Element Grid(std::string_view name, Vec2 cellSize) {
    const Element grid = Arranged(name, Layout::Kind::Grid).Fit();
    grid.node().Get<Layout>()->cellSize = cellSize;
    return grid;
}

Element Spacer() {
    return Stack().Grow();
}

// The column grows with its children while the list keeps the size its caller gives it, and
// ScrollView is told which node to scroll. Returning the pair sends later children to the column
// and later sizes to the list.
Element ScrollList(std::string_view name) {
    const Element content = Column().Fit().At(kTop);
    const Element list = Stack(name)({content});
    list.node().Add<ScrollView>().content = &content.node();
    return {list, content};
}

Element Label(std::string_view name, std::string_view text) {
    const Element label = Stack(name).Height(theme::kBody * kLinePitch);
    Text& shown = label.node().Add<Text>();
    shown.style.size = theme::kBody;
    shown.color = theme::kText;
    shown.Set(text);
    return label;
}

Element Caption(std::string_view text) {
    return Label("Caption", text);
}

// An empty sprite name loads nothing, for pictures whose sprite is set later or that are drawn as
// a solid colour.
Element Picture(std::string_view name, std::string_view sprite) {
    const Element picture = Stack(name);
    picture.node().Add<Image>().sprite = sprite.empty() ? nullptr : LoadSprite(sprite);
    return picture;
}

Element Icon(std::string_view sprite, float side) {
    return Picture({}, sprite).Size(side);
}

// The item is added after the frame and so lies over it, inset by a tenth of the side: 20 for a
// tile of 200. Both images are handed out so that the caller can set their sprites for each item.
Element ItemTile(Image*& frame, Image*& item, float side) {
    return Stack().Size(side)({
        Picture({}, "Sprites/Ui/Frame_N").Bind(frame),
        Picture({}).Margin(side * 0.1f).Bind(item),
    });
}

// Starts hidden; whoever finds something to announce has to switch the node on.
Element Badge(std::string_view name) {
    return Picture(name, "Sprites/Ui/Badge").Size(56).At(kTopRight, 10, 10).Hidden();
}

// The name goes to the label and not to the row, since the number is what gets updated.
Element Amount(std::string_view name, std::string_view sprite) {
    return Row().Height(56).Gap(8)({Icon(sprite, 56), Label(name).Left()});
}

Element Card(std::string_view name) {
    return Row(name).Background("Row").Pad({24, 18, 24, 22}).Gap(20);
}

Element Well(std::string_view name) {
    return Column(name).Background("Well").Pad(20);
}

Element SectionHeader(std::string_view title) {
    return Row().Background("Header").Height(84).Pad({32, 0, 32, 0})({
        Caption(title).Heading().FontSize(46).Ink(theme::kGold).Left(),
    });
}

Element EmptyNote(std::string_view name, std::string_view sprite, std::string_view text) {
    return Column(name).Justify(0.5f)({
        Icon(sprite, 170).Tint(Color{}.WithAlpha(0.6f)),
        Caption(text).Lines(2).Ink(theme::kMuted),
    });
}

Element BareButton(std::string_view name) {
    return Stack(name).With<Button>();
}

Element ColorButton(std::string_view name, Hue hue) {
    // The picture's lower lip is not part of its face.
    return Column(name)
        .Background(WithHue("Button", hue))
        .With<Button>()
        .Pad({18, 8, 18, 18})
        .Gap(0)
        .Justify(0.5f);
}

Element TextButton(std::string_view name, std::string_view caption, Hue hue) {
    return ColorButton(name, hue).Height(120)({Label({}, caption).Heading().FontSize(theme::kLarge).Ink({})});
}

Element IconButton(std::string_view name, std::string_view sprite, Hue hue) {
    return ColorButton(name, hue).Size(theme::kFingertip)({Picture({}, sprite)});
}

Element CloseButton(std::string_view name) {
    return IconButton(name, "Sprites/Icons/Close", Hue::Red);
}

Element TabBar() {
    return Row().Height(theme::kFingertip).Gap(10);
}

Element Tab(std::string_view name, std::string_view caption, bool selected) {
    return BareButton(name).Background(selected ? "Tab_On" : "Tab_Off")({
        Label({}, caption).Heading().FontSize(48).Margin({14, 0, 14, 0}),
    });
}

// The same sprites that Tab starts with, for switching a tab's look later. The two functions have
// to agree on the names.
Sprite TabSprite(bool selected) {
    return UiSprite(selected ? "Tab_On" : "Tab_Off");
}

// The fill is inset by 5 so that the back shows as a rim. Binding sets slider.fill, so the line
// that empties the bar has to come after it.
Element Bar(std::string_view name, Hue hue) {
    const Element bar = Stack(name).Background("BarBack").Height(52);
    Slider& slider = bar.node().Add<Slider>();
    bar.Add(Stack().Background(WithHue("Bar", hue)).Margin(5).Bind(slider.fill));
    slider.fill->fillAmount = 0;
    return bar;
}

// The track is taller than the bar drawn in it and blocks the pointer itself, so a touch just
// above or below the bar still counts. The side margins keep the bar's ends in from the track's,
// and the knob is added last to lie on top.
Element KnobSlider(std::string_view name) {
    const Element track = Stack(name).Height(theme::kFingertip).Blocks();
    Slider& slider = track.node().Add<Slider>();
    return track({
        Stack().Background("BarBack").Height(48).Margin({30, 0, 30, 0})({
            Stack().Background("Bar_Gold").Margin(5).Bind(slider.fill),
        }),
        Icon("Sprites/Ui/Knob", 88).Bind(slider.knob),
    });
}

// The typed text and the placeholder share one margin, so the hint sits where the text will
// appear. Plain turns rich text off for what the player types, so markup in it is not interpreted.
Element TextField(std::string_view name, std::string_view placeholder, int maxLetters) {
    const Element box = Stack(name).Background("Well").Height(112);
    InputField& field = box.node().Add<InputField>();
    field.maxLetters = maxLetters;
    constexpr Insets kMargin{30, 0, 30, 0};
    return box({
        Label({}).Plain().Left().Margin(kMargin).Bind(field.label),
        Label({}, placeholder)
            .Ink(theme::kMuted.WithAlpha(0.6f))
            .Left()
            .Margin(kMargin)
            .Bind(field.placeholder),
    });
}

// The icon joins a finished title bar, so it is moved to index 0 to stand before the title. The
// second Pad replaces the bar's own and narrows the first inset from 36 to 20.
Element Panel(std::string_view name, std::string_view title, std::string_view icon, Element closeButton) {
    const Element titleBar = TitleBar(title, closeButton).Pad({20, 0, 10, 0});
    Icon(icon, 100).Into(titleBar).node().SetSiblingIndex(0);
    return Column(name)
        .Background("Panel")
        .Blocks()
        .With<RaisesWhenShown>()
        .Margin(theme::kPanelRegion)
        .Pad(30)({
            titleBar,
        });
}

Element Dialog(std::string_view name, std::string_view title, Vec2 size, Element closeButton) {
    return Popup(name, size)({TitleBar(title, closeButton)});
}

// A height of zero or less makes the window as tall as its content: {900, 0} is 900 wide and fits
// its children. The scrim carries the name and blocks the pointer, so what lies behind gets no
// clicks while the popup is open. The returned pair sends children and padding to the window.
Element Popup(std::string_view name, Vec2 size) {
    const Element window = Column().Background("Popup").With<PopsIn>().Size(size.x, size.y).Pad(48).Gap(24);
    if (size.y <= 0) window.Fit();
    const Element scrim = Picture(name).Tint(theme::kScrim).Blocks()({window});
    scrim.node().Get<Image>()->mode = Image::Mode::Solid;
    return {scrim, window};
}

// Width comes after FontSize and keeps the height that FontSize worked out.
Element Ribbon(std::string_view name, std::string_view text) {
    return Picture(name, "Sprites/Ui/Ribbon")
        .Size(900, 200)
        .At(kTop, 0, 110)({
            Label({}, text).Heading().FontSize(theme::kTitle).Ink({}).Width(560).At(kCentre, 0, 14),
        });
}

}  // namespace kit
