/*
 * Builds the chest panel, with one card each for a free chest, a points chest and a cash chest,
 * and stores its widgets in the panel's component and in the payment components on the cards.
 * ChestCard makes the common layout, while FreeCard and PricedCard supply what stands on the buy
 * button. Components are created before the widgets that bind into them. At the end the three
 * offer parts are hidden and listed, and the selector gets its buttons and sprites.
 */
#include "items/ChestBoxEntity.h"
#include "scenes/Scenes.h"
#include "ui/Kit.h"
#include "ui/SelectButtonChangerUiComponent.h"

namespace scenes {
namespace {

using namespace kit;

// `cost` is what stands on the buy button.
template <class Payment>
Element ChestCard(std::string_view name, Payment*& payment, Hue hue, Color glow, Element cost) {
    // With creates the payment component and fills the caller's pointer, so the children below can
    // bind into its fields.
    const Element card = Column(name).Background("Row").Pad({16, 14, 16, 18}).Gap(4).With(payment);
    return card({
        Label("TitleTxt").Heading().FontSize(44).Bind(payment->TitleTxt),
        Stack()({
            Picture({}, "Sprites/Ui/Glow").Margin(-50).Tint(glow),
            Picture("ChestImg").Margin(-8).Bind(payment->ChestImg),
        }),
        ColorButton("GetB", hue).Height(120).Bind(payment->GetB)({cost}),
    });
}

Element CostLabel(std::string_view name, Text*& field) {
    return Label(name).Heading().FontSize(46).Ink({}).Bind(field);
}

template <class Payment>
Element PricedCard(std::string_view name, Payment*& payment, Hue hue, Color glow, Element coin) {
    // The cost row is built before ChestCard has created the payment, so payment->PriceTxt cannot
    // be bound yet. The label goes into this local first and is copied over once payment is set.
    Text* price = nullptr;
    const Element cost = Row().Justify(0.5f).Gap(0)({coin.Size(72), CostLabel("PriceTxt", price).Width(140)});
    const Element card = ChestCard(name, payment, hue, glow, cost);
    payment->PriceTxt = price;
    return card;
}

Element FreeCard(FreeTimeComponent*& free) {
    // Here the order is the reverse of PricedCard: an empty row goes into the card, and it is
    // filled after ChestCard has set free. This works because an Element refers to its node, so
    // children added later still appear inside the button.
    const Element cost = Row().Justify(0.5f).Gap(8);
    const Element card = ChestCard("FreeTimeComponent", free, Hue::Green, theme::kGood.WithAlpha(0.5f), cost);
    cost({
        Icon("Sprites/Icons/Video", 72).Bind(free->WaitingMark),
        CostLabel("TimeTxt", free->TimeTxt).Width(220),
    });
    // A second call on the same card adds the badge to the children it already has.
    return card({Badge("ReadyMark").Bind(free->ReadyMark)});
}

}  // namespace

void BuildChestPanel(const PlayLayers& layers) {
    const Element root = Column("ChestBoxEntity")
                             .Background("Panel")
                             .Blocks()
                             .Margin(theme::kChestRegion)
                             .Pad(30)
                             .Gap(12)
                             .Hidden()
                             .With(Ui().chestBoxEntity);
    // The pointer in Ui() was filled by With in the statement above, so the panel must not be read
    // any earlier.
    ChestBoxEntity& panel = *Ui().chestBoxEntity;

    const Element balance = Row()
                                .Background("Pill")
                                .Size(290, 84)
                                .Pad({12, 0, 24, 0})
                                .Gap(6)({
                                    Picture("MyPointIcon").Size(68).Bind(panel.MyPointIcon),
                                    Label("PointTxt").Right().Bind(panel.PointTxt),
                                });
    // With fills selectButtonChangerUiComponent here, and the tabs bind the two buttons whose
    // images are handed to it at the end.
    const Element tabs = TabBar().Width(560).With(panel.selectButtonChangerUiComponent)({
        Tab("OneGetB", "1회 뽑기", true).Bind(panel.OneGetB),
        Tab("ThreeGetB", "연속 뽑기").Bind(panel.ThreeGetB),
    });
    const Element chests = Row()({
        FreeCard(panel.freeTimeComponent),
        PricedCard("PointGetComponent", panel.pointGetComponent, Hue::Gold, theme::kText.WithAlpha(0.5f),
                   Picture("NeedPointIcon").Bind(panel.NeedPointIcon)),
        PricedCard("CashGetComponent", panel.cashGetComponent, Hue::Purple, theme::kGold,
                   Picture({}, "Sprites/Goods/Cash")),
    });
    root.Into(layers.dialogs)({
        Row().Height(theme::kFingertip)({
            Icon("Sprites/Menu/Chest", 96),
            Label("SubTxt").Heading().FontSize(60).Ink(theme::kGold).Left().Bind(panel.SubTxt),
            balance,
            tabs,
        }),
        chests,
        EmptyNote("UnavailableNote", "Sprites/Icons/Clock",
                  "서버 시간을 확인하지 못해 지금은 상자를 열 수 없습니다.\n연결을 확인한 뒤 게임을 다시 "
                  "시작해 주세요.")
            .Bind(panel.UnavailableNote),
    });

    // The shared close tab overlaps this panel and the one below, and must lie over both.
    Ui().UIPXb->SetParent(layers.dialogs);

    // The balance, the tabs and the chests start hidden, and their nodes are kept in OfferParts so
    // that they can be handled as one group. UnavailableNote is bound separately and does not
    // belong to the group.
    for (const Element& part : {balance, tabs, chests}) panel.OfferParts.push_back(&part.Hidden().node());
    SelectButtonChangerUiComponent& changer = *panel.selectButtonChangerUiComponent;
    // Both buttons were bound while the tabs were built, so their images can be taken now. The
    // single draw comes first in the list, as it does in the tab bar.
    changer.Buttons = {panel.OneGetB->GetImage(), panel.ThreeGetB->GetImage()};
    changer.SelectButtonSpr = TabSprite(true);
    changer.UnSelectButtonSpr = TabSprite(false);
}

}  // namespace scenes
