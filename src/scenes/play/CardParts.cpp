/*
 * Builds the shared pieces of a list card as kit elements and hands the widgets that change later
 * back through reference parameters. Binding fills the caller's pointer while the element is being
 * built, so the pointer is ready once the function returns. Section also adds a component that
 * follows the number of children in its list and shows or hides the title and list together.
 */
#include "scenes/play/CardParts.h"

#include "screens/hero/LvUpComponent.h"

namespace scenes::cards {

using namespace kit;

namespace {

// Lives outside the section, so that it goes on running while that is hidden.
class HidesEmptySection final : public Component {
public:
    void LateUpdate() override { section->SetActive(list->ChildCount() > 0); }

    Node* section = nullptr;
    Node* list = nullptr;
};

}  // namespace

Element Headline(std::string_view nameName, Text*& name, std::string_view lvName, Text*& lv) {
    return Row().Height(66)({
        Label(nameName).Heading().FontSize(theme::kLarge).Left().Bind(name),
        Label(lvName).Ink(theme::kGold).Right().Width(170).Bind(lv),
    });
}

Element PieceBar(std::string_view barName, Slider*& bar, std::string_view countName, Text*& count) {
    // Bind has set bar by the end of this statement, so the next one can already recolour its
    // fill.
    const Element track = Bar(barName, Hue::Blue).Height(56).Bind(bar);
    bar->fill->color = Color::Hex(0x9aa6e6);  // deep enough for the count to stand out
    return track({Label(countName).Heading().FontSize(38).Ink({}).Bind(count)});
}

Element Price(std::string_view name, std::string_view sprite, Text*& amount) {
    return Row().Height(56).Gap(4).Justify(0.5f)({
        Icon(sprite, 56),
        Label(name).Ink({}).Width(160).Bind(amount),
    });
}

Element ActionButton(std::string_view name, Hue hue) {
    return ColorButton(name, hue).Size(kButtonSize.x, kButtonSize.y);
}

Element LevelUpButton(std::string_view name) {
    return ActionButton(name, Hue::Gold).With<LvUpComponent>();
}

Element ButtonLabel(std::string_view name, std::string_view text) {
    return Label(name, text).Heading().FontSize(46).Ink({});
}

Element Section(std::string_view title, std::string_view listName, Node*& list) {
    HidesEmptySection* hider = nullptr;
    // With creates the component and fills hider at once, which the Bind to hider->section below
    // relies on.
    const Element holder = Column().Fit().With(hider);
    holder.Add(Column()
                   .Fit()
                   .Pad({0, 0, 0, theme::kGap})
                   .Bind(hider->section)({
                       SectionHeader(title),
                       Column(listName).Fit().Bind(list),
                   }));
    // The caller's pointer is set only while the inner column is built above, so this copy has to
    // come last.
    hider->list = list;
    return holder;
}

}  // namespace scenes::cards
