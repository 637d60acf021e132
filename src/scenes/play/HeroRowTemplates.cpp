/*
 * Builds the cards for the hero window's lists: skills, equipment, runes, and items that can be
 * put in the cart. Each builder attaches its row component to a new card, which fills a local
 * pointer, and then binds the card's labels, pictures and buttons to that component's fields.
 * Equipment and runes share their tile and button group through WearableRow. DefineHeroRows
 * registers the builders with the engine by prefab path.
 */
#include "scenes/play/CardParts.h"
#include "scenes/play/HeroPanelParts.h"
#include "screens/hero/HeroRows.h"
#include "screens/hero/LvUpComponent.h"

namespace scenes {

using namespace kit;

namespace {

// Takes the pointer by reference, so that Bind fills the component's own field and not a copy.
Element Title(std::string_view name, Text*& field) {
    return Label(name).Heading().FontSize(48).Left().Bind(field);
}

// The size is a default that callers can replace further down the chain, as EquipmentRow does for
// its description.
Element Detail(std::string_view name, Text*& field) {
    return Label(name).FontSize(36).Left().Bind(field);
}

Node& SkillRow() {
    SkillEntity* row = nullptr;
    // With sets the row pointer, so the card's content, which dereferences it, has to be built in
    // a later statement.
    const Element card = Card().Height(216).With(row);
    // The active and the passive frame lie in the same stack beneath the icon, and neither is
    // hidden here.
    return card({
        Stack().Size(170)({
            Picture("ActiveSkillImg", "Sprites/Ui/Frame_UR").Bind(row->ActiveSkillImg),
            Picture("PassiveSkillImg", "Sprites/Ui/Frame_SR").Bind(row->PassiveSkillImg),
            Picture("SkillIcon").Margin(14).Bind(row->SkillIcon),
        }),
        Column().Gap(2).Justify(0.5f)({
            Title("SkillNameTxt", row->SkillNameTxt),
            Detail("DescTxt", row->DescTxt).Ink(theme::kGood),
            Detail("CoolTimeTxt", row->CoolTimeTxt).Ink(theme::kMuted),
        }),
        ColorButton("UpgradeB", Hue::Green)
            .With<LvUpComponent>()
            .Size(370, 150)
            .Bind(row->UpgradeB)({
                Label("UpgradeBTxt").Heading().FontSize(42).Lines(2).Ink({}).Bind(row->UpgradeBTxt),
            }),
        ColorButton("MountB", Hue::Blue)
            .Size(250, 150)
            .Bind(row->MountB)({
                Label("MountTxt").Heading().FontSize(48).Ink({}).Bind(row->MountTxt),
            }),
    });
}

// The comparison sits on the equip button, so it goes away while the item is worn; the price of the next
// level sits on the upgrade button, which only the worn item has.
Element WearButtons(WearableRow& row, Element comparison, std::string_view points, std::string_view priceName,
                    Text*& upgradePrice) {
    // Equip at 320, the gap of 12 and upgrade at 260 make 592, too wide for the row's 450, so the
    // two cannot be shown side by side. With equip gone, upgrade and its gap leave 178 for the
    // unequip button. A new row starts as not worn, with equip visible and the other two hidden.
    return Row().Size(450, 150).Gap(12).Justify(1)({
        ColorButton("EquipB", Hue::Blue)
            .Width(320)
            .Gap(2)
            .Bind(row.EquipB)({
                Label({}, "장착").Heading().FontSize(theme::kLarge).Ink({}),
                Stack().Background("Pill").Height(50)(
                    {comparison.FontSize(theme::kSmall).Margin({16, 0, 16, 0})}),
            }),
        ColorButton("UpgradeB", Hue::Gold)
            .With<LvUpComponent>()
            .Size(260, 150)
            .Gap(2)
            .Hidden()
            .Bind(row.UpgradeB)({
                Label({}, "강화").Heading().FontSize(theme::kLarge).Ink({}),
                Stack().Background("Pill").Height(50)(
                    {cards::Price(priceName, points, upgradePrice).Height(50)}),
            }),
        TextButton("UnEquipB", "해제", Hue::Purple).Hidden().Bind(row.UnEquipB),
    });
}

// The frame and the badge come from the shared base, while the picture is passed in because each
// kind of row has its own field for it.
Element WearableTile(WearableRow& row, Image*& picture) {
    return ItemTile(row.Frame, picture, 180)({Badge("NewIcon").Bind(row.NewIcon)});
}

// The row is passed on as a WearableRow, so EquipmentEntity has to derive from it, as MyRuneUi
// does. The damage label is bound here and then styled and placed by WearButtons.
Node& EquipmentRow() {
    EquipmentEntity* row = nullptr;
    const Element card = Card().Height(244).With(row);
    return card({
        WearableTile(*row, row->EquipImg),
        Column().Gap(2).Justify(0.5f)({
            Row().Height(62)({
                Title("EquipmentNameText", row->EquipmentNameText),
                Detail("LvTxt", row->LvTxt).Width(220).Right().Ink(theme::kGold),
            }),
            Detail("DescTxt", row->DescTxt).FontSize(theme::kSmall).Lines(3).Top(),
        }),
        WearButtons(*row, Label("DmgTxt").Bind(row->DmgTxt), "Sprites/Goods/Equip", "UpgradeTxt",
                    row->UpgradeTxt),
    });
}

// Differs from EquipmentRow in having the level on a line of its own, and in a comparison label
// that starts with a text.
Node& RuneRow() {
    MyRuneUi* row = nullptr;
    const Element card = Card().Height(224).With(row);
    return card({
        WearableTile(*row, row->RuneImg),
        Column().Gap(2).Justify(0.5f)({
            Title("RuneNameTxt", row->RuneNameTxt),
            Detail("RuneLvTxt", row->RuneLvTxt).Ink(theme::kGold),
            Detail("RuneDescTxt", row->RuneDescTxt),
        }),
        WearButtons(*row, Label("RuneDmgTxt", "탭데미지 증가").Bind(row->RuneDmgTxt), "Sprites/Goods/Rune",
                    "UpgradeRuneCostTxt", row->UpgradeRuneCostTxt),
    });
}

// Not a WearableRow: it calls ItemTile directly and has no badge for new items. The check mark
// starts hidden, so a new row counts as not in the cart.
Node& TrashRow() {
    MyTrashUi* row = nullptr;
    const Element card = Card().Height(190).With(row);
    return card({
        ItemTile(row->Frame, row->itemImg, 150),
        Column().Gap(4).Justify(0.5f)({
            Title("ItemNameTxt", row->ItemNameTxt),
            Row().Height(48)({
                Detail("ItemLvTxt", row->ItemLvTxt).Width(150).Ink(theme::kGold),
                Detail("SpecificSpecValueTxt", row->SpecificSpecValueTxt),
            }),
        }),
        Picture("InCartMark", "Sprites/Icons/Check").Size(100).Hidden().Bind(row->InCartMark),
        TextButton("AddCardBtn", "담기", Hue::Blue).Width(230).Bind(row->AddCardBtn),
    });
}

}  // namespace

// Passes the functions without calling them. Each call makes its own card and component, so rows
// share no fields. The paths are the keys that identify the templates and must match those used to
// create rows.
void DefineHeroRows(Engine& engine) {
    engine.DefineTemplate("Prefabs/SkillEntity", SkillRow);
    engine.DefineTemplate("Prefabs/MyEquipment", EquipmentRow);
    engine.DefineTemplate("Prefabs/MyRune", RuneRow);
    engine.DefineTemplate("Prefabs/MyTrashUi", TrashRow);
}

}  // namespace scenes
