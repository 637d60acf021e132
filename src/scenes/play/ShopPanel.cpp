/*
 * Builds the shop: the VIP bar, a row of tabs, the diamond and package pages, and one box page for
 * each entry of kBoxPages. Widgets are bound into the fields of ShopP, which does the work behind
 * the clicks. A tab's click calls a ShopP method, and the tabs then recolour themselves when
 * onPageChanged reports the page shown. The order of building matters: ShopP must exist before
 * anything is bound to it, and a page before its tab.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "screens/menus/ShopP.h"
#include "ui/Kit.h"
#include "ui/UiBaseComponent.h"

namespace scenes {
namespace {

using namespace kit;
using Handler = void (ShopP::*)();

// What sets one box page apart from the others. The handlers are pointers to methods of ShopP,
// called on the one shop that is passed along.
struct BoxPageDesign {
    std::string kind;  // as the widgets' names spell it
    const char* page;
    const char* caption;
    Handler open;
    // Null means that the section gets no refresh button, as for the pets, whose entry stops after
    // the open handler.
    Handler refreshCoin = nullptr;
    Handler refreshCash = nullptr;
};

// In the order of ShopP::Kind.
const BoxPageDesign kBoxPages[ShopP::kKindCount] = {
    {"Artifact", "ArtifactRulletP", "유물", &ShopP::OnClickArtifactP, &ShopP::OnClickRefreshArtifactCoin,
     &ShopP::OnClickRefreshArtifactCash},
    {"Mercenary", "MercenaryRulletP", "용병", &ShopP::OnClickMercenaryP, &ShopP::OnClickRefreshMercenaryCoin,
     &ShopP::OnClickRefreshMercenaryCash},
    {"Equip", "EquipmentrulletP", "장비", &ShopP::OnClickEquipP, &ShopP::OnClickRefreshEquipCoin,
     &ShopP::OnClickRefreshEquipCash},
    {"Rune", "RuneRulletP", "룬", &ShopP::OnClickRuneP, &ShopP::OnClickRefreshRuneCoin,
     &ShopP::OnClickRefreshRuneCash},
    {"BuffCard", "BuffCardRulletP", "카드", &ShopP::OnClickBuffCardP, &ShopP::OnClickRefreshBuffCardCoin,
     &ShopP::OnClickRefreshBuffCardCash},
    {"Pet", "PetRulletP", "펫", &ShopP::OnClickPetP},
};

Node& ItemBoxCard() {
    // One tint for each glow and star, taken by index, so the card's Glow may not have more
    // entries than this list.
    constexpr Color kEffectTints[] = {Color::Hex(0xe0a878), Color::Hex(0xcfe6ff), theme::kGold};
    const Element root = Card().Height(200);
    ItemBoxUi& card = root.node().Add<ItemBoxUi>();
    const Element picture = Stack().Size(170);
    for (std::size_t i = 0; i < card.Glow.size(); ++i) {
        // All effects start hidden. Whoever fills the card switches on the ones that its box
        // deserves.
        picture({
            Icon("Sprites/Ui/Glow", 230).Tint(kEffectTints[i]).Hidden().Bind(card.Glow[i]),
            Icon("Sprites/Icons/Star", 52)
                .At(kTopRight, 14)
                .Tint(kEffectTints[i])
                .Hidden()
                .Bind(card.Star[i]),
        });
    }
    // The box picture joins the stack after the loop, so it comes after the glows and stars among
    // the children. The button starts grey with a "not ready" caption until the card is filled.
    return root({
        picture({Picture("BoxImg").Bind(card.BoxImg)}),
        Label("NameTxt").Heading().FontSize(theme::kLarge).Left().Bind(card.NameTxt),
        Label("CountTxt").Heading().FontSize(theme::kLarge).Ink(theme::kGold).Width(190).Bind(card.CountTxt),
        ColorButton("GetB", Hue::Gray)
            .Size(270, 130)
            .Bind(card.GetB)({
                Label("Pricetxt", "준비 중").Heading().FontSize(theme::kLarge).Ink({}).Bind(card.Pricetxt),
            }),
    });
}

Element VipBar(ShopP& shop) {
    return Row().Background("Well").Height(130).Pad({24, 10, 30, 10})({
        Icon("Sprites/Icons/Crown", 90),
        Label("CurrentVipLvTxt")
            .Heading()
            .FontSize(60)
            .Ink(theme::kGold)
            .Left()
            .Width(220)
            .Bind(shop.CurrentVipLvTxt),
        Column().Gap(2).Justify(0.5f)({
            Bar("VipSlider", Hue::Gold).Bind(shop.VipSlider),
            Row().Height(46)({
                Label("StartVipExpTxt")
                    .FontSize(theme::kSmall)
                    .Ink(theme::kMuted)
                    .Left()
                    .Bind(shop.StartVipExpTxt),
                Caption("VIP 경험치").FontSize(theme::kSmall).Ink(theme::kMuted),
                Label("MaxVipExpTxt")
                    .FontSize(theme::kSmall)
                    .Ink(theme::kMuted)
                    .Right()
                    .Bind(shop.MaxVipExpTxt),
            }),
        }),
    });
}

Element RefreshHeader(ShopP& shop, std::string_view title, const std::string& buttonName, Handler refresh) {
    // The height is that of a button even where there is none, so headers look alike on all pages.
    const Element header = SectionHeader(title).Height(theme::kFingertip).Pad({32, 0, 0, 0});
    if (refresh) header({IconButton(buttonName, "Sprites/Icons/Refresh").OnClick(shop, refresh)});
    return header;
}

Element BoxPage(ShopP& shop, const BoxPageDesign& design, ShopP::BoxPage& page) {
    // Creates an empty column and binds it to the page's field. For "Equip" and "FreeBoxTr" the
    // node is called EquipFreeBoxTr.
    const auto cards = [&](const char* name, Node*& field) {
        return Column(design.kind + name).Fit().Bind(field);
    };
    // Gives names such as OnClickRefreshEquipCoin once the currency is appended.
    const std::string refresh = "OnClickRefresh" + design.kind;
    // The coin header is a child of its card column and disappears with it. The diamond header is
    // a sibling of the card columns, so it stays when one of them is hidden.
    return ScrollList(design.page)
        .Hidden()
        .Bind(page.RulletP)
        .BindContent(page.Grid)({
            cards("FreeBoxTr", page.FreeBoxTr),
            cards("CoinBoxTr",
                  page.CoinBoxTr)({RefreshHeader(shop, "코인 상자", refresh + "Coin", design.refreshCoin)}),
            RefreshHeader(shop, "다이아 상자", refresh + "Cash", design.refreshCash),
            cards("CashBoxTr", page.CashBoxTr),
            cards("Cash10BoxTr", page.Cash10BoxTr),
        });
}

// A tab that is highlighted while its page is shown.
Element PageTab(ShopP& shop, std::string_view name, std::string_view caption, Handler open, Node* page) {
    const Element tab = Tab(name, caption).FontSize(44).OnClick(shop, open);
    // The page pointer is copied into the listener, so it must already be set here: a null one
    // would never match and the tab would never light up. Pages are compared by address.
    shop.onPageChanged.Add(
        [image = tab.node().Get<Image>(), page](Node& shown) { image->sprite = TabSprite(&shown == page); });
    return tab;
}

}  // namespace

void BuildShopPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/ItemBoxUi", ItemBoxCard);

    // The button is made before the shop because Panel takes it as an argument. Its click is wired
    // below, once there is a shop to call.
    const Element close = CloseButton("OnClickOffShopP");
    const Element panel = Panel("ShopP", "상점", "Sprites/Menu/Shop", close).With<UiBaseComponent>();
    // The component is stored in Ui().shopP at the same time, which is how the rest of the
    // interface reaches the shop.
    ShopP& shop = *(Ui().shopP = &panel.node().Add<ShopP>());
    close.OnClick(shop, &ShopP::OnClickOffShopP);

    // Placed in the panel while still empty, to fix its position under the VIP bar. It is filled
    // further down, once the pages that the tabs point to are bound.
    const Element tabs = TabBar().Gap(6);
    panel.Into(layers.panels)
        .Bind(shop.ShopPanel)({
            VipBar(shop),
            tabs,
            ScrollList("PointCashShopP")
                .Bind(shop.PointCashShopP)({
                    Grid("CashBuyTr", {441, 450}).Bind(shop.CashBuyTr),
                }),
            EmptyNote("PackageP", "Sprites/Menu/Chest", "지금은 판매 중인 패키지가 없습니다.")
                .Hidden()
                .Bind(shop.PackageP),
        });
    tabs({
        PageTab(shop, "OnClickCashshopP", "다이아", &ShopP::OnClickCashshopP, shop.PointCashShopP).Grow(1.3f),
        PageTab(shop, "OnClickPackageP", "패키지", &ShopP::OnClickPackageP, shop.PackageP).Grow(1.3f),
    });
    // The same index picks the design and the ShopP page, so kBoxPages has to keep the order of
    // ShopP::Kind. With two rows swapped, a page would bind its widgets into another kind's
    // fields.
    for (int kind = 0; kind < ShopP::kKindCount; ++kind) {
        const BoxPageDesign& design = kBoxPages[kind];
        const Element page = BoxPage(shop, design, shop.BoxPages[kind]).Into(panel);
        tabs({PageTab(shop, "OnClick" + design.kind + "P", design.caption, design.open, &page.node())});
    }

    Badge("MainShopBNewIcon").Bind(shop.MainShopBNewIcon).Into(Ui().ShopB->node());
    // The second handler is the one of the diamond tab, so the menu button opens the shop on that
    // page. The menu's ShopB has to be built before this function runs.
    Element(Ui().ShopB->node()).OnClick(shop, &ShopP::SetTotalShopP).OnClick(shop, &ShopP::OnClickCashshopP);
}

}  // namespace scenes
