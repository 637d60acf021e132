/*
 * Builds the mercenary roster, the gear popup that covers it and the item dialog, together with
 * the templates for roster rows and gear icons. The widgets are bound to the fields of MercenaryP,
 * MercenaryItemInfoP and EquipmentInfo, which are attached to their windows before any content is
 * made. The item dialog hangs in another layer but reports to the popup's component, so the popup
 * has to be built first. BuildHud must have run earlier, since its pictures and its mercenary
 * button are used here.
 */
#include "frame/Game.h"
#include "scenes/Scenes.h"
#include "scenes/play/CardParts.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;
using namespace cards;

namespace {

// A sprite path, unlike theme::kGold, which is a colour.
constexpr const char* kGold = "Sprites/Goods/Gold";
constexpr const char* kPoints = "Sprites/Goods/Mercenary";
// Shared by the gear icon, the tile inside it and the grid's cells, so that they keep the same
// size.
constexpr float kTileSide = 172;

Node& MakeRosterRow() {
    MyMercenaryEntity* row = nullptr;
    // The entity goes on first, because the other two components are stored in its fields and With
    // needs the entity to reach them.
    const Element card = Card().Height(kHeight).With(row);
    card.With(row->statusComponent).With(row->gradeFrameComponent);
    StatusComponent& status = *row->statusComponent;
    GradeFrameComponent& portrait = *row->gradeFrameComponent;
    // The frames come from SetPictures in Hud.cpp, so the list has to be filled before a row is
    // made.
    portrait.FrameSprites = Ui().RewardFrames;
    // The costs and all three action buttons are built visible; nothing here decides which of them
    // suits the mercenary's state.
    card({
        ItemTile(portrait.Frame, portrait.ItemImg, kPictureSide),
        Column().Gap(2).Justify(0.5f)({
            Headline("NameTxt", status.NameTxt, "LvTxt", status.LvTxt),
            Label("DescTxt").Ink(theme::kGood).Left().Bind(status.DescTxt),
            PieceBar("MercenaryPieceSlider", row->MercenaryPieceSlider, "MercenaryPieceTxt",
                     row->MercenaryPieceTxt),
        }),
        Well()
            .Width(250)
            .Pad({16, 6, 10, 6})
            .Gap(0)
            .Justify(0.5f)
            .Bind(row->UpgradeCosts)({
                Caption("레벨업 비용").FontSize(theme::kSmall).Ink(theme::kMuted),
                Amount("UpgradeCoinTxt", kGold).Bind(row->UpgradeCoinTxt),
                Amount("upgradePointTxt", kPoints).Bind(row->upgradePointTxt),
            }),
        ActionButton("EquipItemB", Hue::Blue).Bind(row->EquipItemB)({ButtonLabel({}, "강화 · 장비")}),
        ActionButton("NotYetB", Hue::Gray).Bind(row->NotYetB)({ButtonLabel({}, "조각 부족")}),
        ActionButton("BuyB", Hue::Green)
            .Bind(row->BuyB)({
                // Its text leaves the second line to the caption.
                Label("BuyBTxt").Ink({}).FontSize(38).Lines(2).Top().Bind(row->BuyBTxt),
                ButtonLabel({}, "고용하기").At(kBottom, 0, 24),
                Picture("NewIcon", "Sprites/Ui/Badge").Size(56).At(kTopRight, 10, 10).Bind(row->NewIcon),
            }),
    });
    // ItemTile above has just bound the portrait's picture. Copied any earlier, the pointer would
    // not yet lead to it. From here on both components refer to the same image.
    row->MercenaryImg = portrait.ItemImg;
    return card;
}

// The texts are bound to the panel, which must therefore exist already. The level-up button itself
// is kept in no field, just its label, price and badge.
Element SiegeWeaponCard(MercenaryP& panel) {
    return Card().Background("Well").Height(200)({
        Icon("Sprites/04.SiegeWeapon/Icon", 170),
        Column().Gap(4).Justify(0.5f)({
            Row().Height(68)({
                Label("SigeWeaponNameTxt")
                    .Heading()
                    .FontSize(theme::kLarge)
                    .Left()
                    .Bind(panel.SigeWeaponNameTxt),
                Label("SiegeWeaponCoinTxt").Right().Bind(panel.SiegeWeaponCoinTxt),
            }),
            Row().Height(56)({
                Label("SiegeWeaponDpsTxt").Ink(theme::kGood).Left().Width(290).Bind(panel.SiegeWeaponDpsTxt),
                Label("SiegeWeaponSlotInfoTxt").Ink(theme::kMuted).Left().Bind(panel.SiegeWeaponSlotInfoTxt),
            }),
        }),
        LevelUpButton("OnClickUpgradeSiegeWeapon")
            .OnClick(panel, &MercenaryP::OnClickUpgradeSiegeWeapon)({
                ButtonLabel("SiegeWeaponButtonLvInfoTxt").Bind(panel.SiegeWeaponButtonLvInfoTxt),
                Price("SiegeWeaponLvUpNeedCoinTxt", kGold, panel.SiegeWeaponLvUpNeedCoinTxt),
                Badge("SiegeWeaponUpBNewIcon").Bind(panel.SiegeWeaponUpBNewIcon),
            }),
    });
}

// The tab is made without a caption, and one chain binds both its button and its text. The text's
// node is renamed afterwards, because its address is known only once Bind has filled the pointer.
Element RosterTab(std::string_view name, Button*& button, std::string_view captionName, Text*& caption) {
    const Element tab = Tab(name, {}).Bind(button).Bind(caption);
    caption->node().name = captionName;
    return tab;
}

Element RosterPanel() {
    const Element window =
        Panel("MercenaryP", {}, "Sprites/Menu/Mercenary", CloseButton("Data_Close_Button"));
    // Fills the manager's mercenaryP, which the next line dereferences.
    window.With<UiBaseComponent>().With(Ui().mercenaryP);
    MercenaryP& panel = *Ui().mercenaryP;
    // The title text is bound before the content goes in, while the window holds no texts but its
    // own. The roster's scroll list and both notes share one stack and so lie on top of each
    // other.
    window.Bind(panel.MercenaryPanel)
        .Bind(panel.EquipListTxt)({
            SiegeWeaponCard(panel),
            TabBar()({
                RosterTab("EquipListB", panel.EquipListB, "GetMercenaryTxt", panel.GetMercenaryTxt),
                RosterTab("NotEquipListB", panel.NotEquipListB, "UnGetMercenaryTxt", panel.UnGetMercenaryTxt),
            }),
            Stack()({
                ScrollList("MercenaryScrollView")
                    .Bind(panel.MercenaryScrollView)
                    .BindContent(panel.EquipMercenaryTr),
                EmptyNote("NoneHiredNote", kPoints,
                          "아직 함께하는 용병이 없어요.\n위의 상자에서 조각을 모아 보세요!")
                    .Bind(panel.NoneHiredNote),
                EmptyNote("AllHiredNote", "Sprites/Icons/Crown", "모든 용병이 합류했어요!")
                    .Bind(panel.AllHiredNote),
            }),
        });
    panel.EquipListTxt->node().name = "EquipListTxt";
    // Runs once the roster's fields are bound. MainMercenaryBNewIcon is bound only on the next
    // line, and the gear popup is added later still, so neither is available to this call.
    panel.SetContent();
    Badge("MainMercenaryBNewIcon").Into(Ui().mercenaryB->node()).Bind(panel.MainMercenaryBNewIcon);
    return window;
}

// A dark band across a tile's foot, so that the level reads on any picture.
Element LevelBand() {
    return Stack().Background("White").Tint(theme::kScrim).Size(140, 44).At(kBottom, 0, 8);
}

// Sits at the same offset of 8 as LevelBand and is 132 wide against the band's 140, which leaves 4
// on either side. Move or resize the two together.
Element TileLevel(std::string_view name, Text*& text) {
    return Label(name).Heading().FontSize(theme::kSmall).Ink({}).Width(132).At(kBottom, 0, 8).Bind(text);
}

Node& MakeGearIcon() {
    MercenaryEquipIcon* icon = nullptr;
    // With fills the icon pointer here, so the click handler and the bindings wait for the next
    // statement.
    const Element tile = BareButton({}).Size(kTileSide).With(icon);
    return tile.OnClick(*icon, &MercenaryEquipIcon::OnClickIcon)({
        ItemTile(icon->FrameImg, icon->ItemImg, kTileSide),
        LevelBand(),
        TileLevel("LvTxt", icon->LvTxt),
    });
}

// Fills `tile` with the layers of a slot; `shape` is what an empty one shows.
Element ItemSlot(Element tile, ItemInfoComponent*& slot, std::string_view shape) {
    // The caller decides what the slot is: GearSlots passes buttons, the item dialog plain stacks.
    // The component has to be attached before its fields can be bound to the layers.
    tile.With(slot);
    // Listed from back to front. The level band is a child of the icon picture, so it disappears
    // when that node is switched off. The picture's margin is 20, so an offset of -12 puts the
    // band 20 - 12 = 8 above the slot's foot, level with the text.
    return tile({
        Picture({}, "Sprites/Ui/Frame_Empty"),
        Picture("Data_Frame_Image", "Sprites/Ui/MenuButton").Bind(slot->Data_Frame_Image),
        Picture("Data_Empty_Image", "Sprites/Icons/Slot_" + std::string(shape))
            .Margin(34)
            .Bind(slot->Data_Empty_Image),
        Picture("Data_Icon_Image").Margin(20).Bind(slot->Data_Icon_Image)({LevelBand().At(kBottom, 0, -12)}),
        TileLevel("Data_Level_Text", slot->Data_Level_Text),
    });
}

Element GearSlots(MercenaryItemInfoP& popup) {
    // Ties one slot's button, component field and empty shape together. The handler is a member of
    // the popup, while the component sits on the button.
    const auto slot = [&](const char* name, ItemInfoComponent*& field, const char* shape,
                          void (MercenaryItemInfoP::*handler)()) {
        return ItemSlot(BareButton(name).Size(180).OnClick(popup, handler), field, shape);
    };
    using Popup = MercenaryItemInfoP;
    // Five slots of 180 and four gaps of 20 make the row 980 wide.
    const Element slots = Row().Height(180).Gap(20)({
        slot("WeaponEquipSlot", popup.WeaponEquipSlot, "Weapon", &Popup::OnClickWeaponEquipSlot),
        slot("HelmetEquipSlot", popup.HelmetEquipSlot, "Helmet", &Popup::OnClickHelmetEquipslot),
        slot("ArmorEquipSlot", popup.ArmorEquipSlot, "Armor", &Popup::OnClickArmorEquipSlot),
        slot("GloveEquipSlot", popup.GloveEquipSlot, "Gloves", &Popup::OnClickGloveEquipslot),
        slot("RuneEquipSlot", popup.RuneEquipSlot, "Rune", &Popup::OnClickRuneEquipSlot),
    });
    // Gives the rune slot the empty frame in place of the one ItemSlot chose. Data_Frame_Image is
    // bound while the row above is built, so this cannot move up.
    popup.RuneEquipSlot->Data_Frame_Image->sprite = Ui().RuneEmptySlotImg;
    return slots;
}

// The caption's fixed width makes the values of stacked rows start at the same place.
Element Stat(std::string_view caption, std::string_view name, Color ink, Text*& value) {
    return Row().Height(58)({
        Caption(caption).Ink(theme::kMuted).Left().Width(110),
        Label(name).Heading().FontSize(46).Ink(ink).Left().Bind(value),
    });
}

Element WearerSummary(MercenaryItemInfoP& popup) {
    // Of the 420, the gear slots take 180, which leaves 240 for the upper row with its level-up
    // button of 220. A taller button or slot needs a taller summary.
    return Row().Height(420)({
        Stack().Background("Well").Width(360)({
            Picture({}, "Sprites/Ui/Glow").Tint(theme::kGold.WithAlpha(0.4f)),
            Picture("MercenaryImg").Margin({10, 10, 10, 60}).Bind(popup.MercenaryImg),
            Label("MercenaryJobTxt").Ink(theme::kGold).At(kBottom, 0, 14).Bind(popup.MercenaryJobTxt),
        }),
        Column()({
            Row()({
                Column()
                    .Gap(4)
                    .Pad({12, 0, 0, 0})
                    .Justify(0.5f)({
                        Label("MercenaryNameTxt")
                            .Heading()
                            .FontSize(theme::kTitle)
                            .Left()
                            .Bind(popup.MercenaryNameTxt),
                        Stat("레벨", "MercenaryLvTxt", theme::kGold, popup.MercenaryLvTxt),
                        Stat("DPS", "MercenaryDpsTxt", theme::kGood, popup.MercenaryDpsTxt),
                    }),
                LevelUpButton("MercenaryLvUpB")
                    .Size(380, 220)
                    .Bind(popup.MercenaryLvUpB)
                    .OnClick(popup, &MercenaryItemInfoP::OnClickMercenaryLvUp)({
                        ButtonLabel({}, "레벨업"),
                        Price("MercenaryLvUpCostTxt", kGold, popup.MercenaryLvUpCostTxt),
                        Price("MercenaryLvUpPointTxt", kPoints, popup.MercenaryLvUpPointTxt),
                    }),
            }),
            GearSlots(popup),
        }),
    });
}

// Binds the scroll list as the page and the grid inside it separately, so a page can be switched
// as a whole while its icons go into the grid.
Element GearPage(std::string_view name, Node*& page, std::string_view gridName, Node*& grid) {
    return ScrollList(name).Margin(12).Bind(page)({Grid(gridName, Vec2{kTileSide}).Bind(grid)});
}

// A child of the roster that covers it: whatever hides or covers the roster does the same to the popup.
Element GearPopup() {
    const Element close = CloseButton("OnClickXB");
    const Element window = Panel("MercenaryItemInfoP", "용병 장비", "Sprites/Menu/Equipment", close);
    // Replaces the panel's usual margin and position so that it lies centred on the roster, and
    // starts it hidden. The last With fills the pointer that the next line dereferences.
    window.Margin(0).At(kCentre).Hidden().With<UiBaseComponent>().With(Ui().mercenaryItemInfoP);
    MercenaryItemInfoP& popup = *Ui().mercenaryItemInfoP;
    close.OnClick(popup, &MercenaryItemInfoP::OnClickXB);
    // The popup keeps both tab pictures, as neither tab is marked as selected when it is built.
    popup.SelectedSpr = TabSprite(true);
    popup.UnSelectedSpr = TabSprite(false);
    // Both gear pages and the note for an empty store lie in the same stack, and none of them is
    // hidden here.
    return window({
        WearerSummary(popup),
        TabBar()({
            Tab("OnClickEquipmentListB", "장비")
                .Bind(popup.EquipButtonImg)
                .OnClick(popup, &MercenaryItemInfoP::OnClickEquipmentListB),
            Tab("OnClickRuneListB", "룬")
                .Bind(popup.RuneButtonImg)
                .OnClick(popup, &MercenaryItemInfoP::OnClickRuneListB),
            Row().Background("Pill").Width(330).Pad({24, 0, 24, 0})({
                Icon("Sprites/Menu/Chest", 64),
                Label("TotalItemCountTxt").Bind(popup.TotalItemCountTxt),
            }),
        }),
        Stack().Background("Well")({
            GearPage("EquipRectObj", popup.EquipRectObj, "EquipGrid", popup.EquipGrid),
            GearPage("RuneRectObj", popup.RuneRectObj, "RuneGrid", popup.RuneGrid),
            EmptyNote("NoFreeGearNote", "Sprites/Menu/Chest",
                      "보관함이 비어 있어요.\n위의 상자를 열어 보세요!")
                .Bind(popup.NoFreeGearNote),
        }),
    });
}

// Takes the popup because the close handler belongs to it and its equipmentInfo field receives the
// dialog's component.
Element ItemInfoDialog(MercenaryItemInfoP& popup) {
    const Element close =
        CloseButton("OnClickXEquipmentInfo").OnClick(popup, &MercenaryItemInfoP::OnClickXEquipmentInfo);
    const Element dialog = Dialog("EquipmentInfo", "아이템 정보", {1200, 0}, close);
    dialog.Hidden().With<UiBaseComponent>().With(popup.equipmentInfo);
    EquipmentInfo& box = *popup.equipmentInfo;
    // Width 0 goes to each of the row's four buttons, the level-up button included, so none of
    // them claims a fixed share.
    const auto action = [](const char* name, const char* caption, Hue hue, Button*& field) {
        return TextButton(name, caption, hue).Size(0, kButtonSize.y).Bind(field);
    };
    // Weapon and rune slots are both built, each 270 in size. The price on the level-up button
    // fills two fields: Price sets the text, and the Bind after it sets LvUpCostImg, which makes
    // the picture reachable too.
    return dialog({
        Card().Background("Well").Height(330).Gap(36)({
            ItemSlot(Stack("EquipSlot").Size(270), box.EquipSlot, "Weapon"),
            ItemSlot(Stack("RuneSlot").Size(270), box.RuneSlot, "Rune"),
            Column().Gap(12).Justify(0.5f)({
                Label("ItemNameTxt").Heading().FontSize(theme::kTitle).Left().Bind(box.ItemNameTxt),
                Label("DpsTxt").FontSize(theme::kLarge).Ink(theme::kGood).Left().Bind(box.DpsTxt),
                Label("DPSCompareTxt").FontSize(38).Left().Bind(box.DPSCompareTxt),
            }),
        }),
        Row().Height(kButtonSize.y)({
            action("DivideB", "분해", Hue::Red, box.DivideB),
            LevelUpButton("LvUpB").Width(0).Bind(box.LvUpB)({
                ButtonLabel({}, "강화"),
                Price("LvUpCostTxt", "Sprites/Goods/Equip", box.LvUpCostTxt).Bind(box.LvUpCostImg),
            }),
            action("EquipB", "장착", Hue::Green, box.EquipB),
            action("UnEquipB", "해제", Hue::Blue, box.UnEquipB),
        }),
    });
}

}  // namespace

void BuildMercenaryPanel(const PlayLayers& layers) {
    Engine::Current().DefineTemplate("Prefabs/MyMercenary", MakeRosterRow);
    Engine::Current().DefineTemplate("Prefabs/MercenaryEquipIcon", MakeGearIcon);
    // Adding the popup after the roster's own content makes it the last child, so it lies over the
    // rest.
    RosterPanel().Add(GearPopup()).Into(layers.panels);
    // Dereferences the pointer that GearPopup filled in the statement above, so the two must not
    // be swapped.
    ItemInfoDialog(*Ui().mercenaryItemInfoP).Into(layers.dialogs);
}

}  // namespace scenes
