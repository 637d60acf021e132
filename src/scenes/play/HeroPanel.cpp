/*
 * Builds the hero window, whose four tabs show level, skills, equipment and runes, and puts it
 * into the panels layer. BuildHeroPanel registers the row templates, then attaches HeroP and
 * EmptyUiSetter to the stack that holds the pages. That has to come first, because the tab
 * builders bind their widgets straight into HeroP's fields and the equipment page adds its lists
 * to the setter. Clicks on tabs and buttons go to HeroP's handlers.
 */
#include "frame/Game.h"
#include "scenes/play/HeroPanelParts.h"
#include "screens/hero/EmptyUiSetter.h"
#include "screens/hero/HeroP.h"
#include "ui/UiBaseComponent.h"

namespace scenes {

using namespace kit;

namespace {

using Handler = void (HeroP::*)();

// What tells one slot's tab and inventory from another's. EquipmentTab uses one index for this
// table and for HeroP's slots, so their orders must agree.
struct SlotLook {
    std::string name;  // starts the names of the slot's widgets
    // Also completes the section headers: 무기 gives "착용 중인 무기" and "보유한 무기".
    std::string caption;
    const char* icon;
    Handler open;
};

// By EquipData::ItemType.
const SlotLook kSlotLooks[kEquipSlotCount] = {
    {"Sword", "무기", "Sprites/Icons/Slot_Weapon", &HeroP::OnClickSwordInventory},
    {"Helmet", "투구", "Sprites/Icons/Slot_Helmet", &HeroP::OnClickHelmetInventory},
    {"Armor", "갑옷", "Sprites/Icons/Slot_Armor", &HeroP::OnClickArmorInventory},
    {"Glove", "장갑", "Sprites/Icons/Slot_Gloves", &HeroP::OnClickGloveInventory},
};

// The level tab alone passes true, which fits the pages: those for skills, equipment and runes are
// built hidden.
Element Tabs(HeroP& hero) {
    hero.MainBSelectedSprite = TabSprite(true);
    hero.MainBNormalSprite = TabSprite(false);
    return TabBar()({
        Tab("OnClickOnLvInfoP", "레벨", true)
            .Bind(hero.LvInfoBImg)
            .OnClick(hero, &HeroP::OnClickOnLvInfoP)({
                Badge("LvInfoBNewIcon").Bind(hero.LvInfoBNewIcon),
            }),
        Tab("OnClickOnSkillP", "스킬")
            .Bind(hero.SkillBImg)
            .OnClick(hero, &HeroP::OnClickOnSkillP)({
                Badge("SkillBNewIcon").Bind(hero.SkillBNewIcon),
            }),
        Tab("OnClickEquipB", "장비")
            .Bind(hero.EquipBImg)
            .OnClick(hero, &HeroP::OnClickEquipB)({
                Badge("EquipBNewIcon").Bind(hero.EquipBNewIcon),
            }),
        Tab("OnClickRuneInventoryB", "룬")
            .Bind(hero.RuneBImg)
            .OnClick(hero, &HeroP::OnClickRuneInventoryB)({
                Badge("RuneBNewIcon").Bind(hero.RuneBNewIcon),
            }),
    });
}

Element RowList(std::string_view name) {
    return Column(name).Fit().Gap(10);
}

Element DismantleButton(HeroP& hero, std::string_view name, Handler open) {
    return TextButton(name, "분해", Hue::Red).Size(210, theme::kFingertip).OnClick(hero, open);
}

Element SkillTab(HeroP& hero) {
    return Stack("SkillPanel")
        .Hidden()
        .Bind(hero.SkillPanel)({
            ScrollList("MySkillListRect")
                .Bind(hero.MySkillListRect)({
                    RowList("SkillGrid")
                        .Bind(hero.SkillGrid)({
                            SectionHeader("액티브 스킬").Name("ActiveSkillTr"),
                            SectionHeader("패시브 스킬").Name("passiveSkillTr").Bind(hero.passiveSkillTr),
                        }),
                }),
        });
}

// A list under its header, which makes room for the placeholder while the list is empty.
Element WatchedList(std::string_view title, Element list, Element placeholder) {
    // The hidden placeholder is 350 high and the bar 100, so the bar has to grow before the
    // placeholder can show without reaching into the list below.
    const Element bar = Stack().Height(100)({
        SectionHeader(title).At(kTop, 0, -4),
        placeholder.Background("Well").Height(350).Hidden(),
    });
    // Hands over the addresses of the nodes, so these must stay alive for as long as the setter
    // uses them. Each slot adds its worn list, then its owned list: counted from an empty vector,
    // slot 2 takes entries 4 and 5.
    Ui().emptyUiSetter->equipLists.push_back({&bar.node(), &list.node(), &placeholder.node()});
    return Column().Fit().Gap(0)({bar, list});
}

// Widget names are put together from the slot's name: "Sword" gives "SwordInventory",
// "MySwordListRect" and "SwordEquipListTr". Renaming a slot in the table therefore renames its
// nodes too.
Element SlotInventory(const SlotLook& look, HeroP::SlotUi& slot) {
    return Stack(look.name + "Inventory")
        .Bind(slot.inventory)({
            ScrollList("My" + look.name + "ListRect")
                .Bind(slot.scrollView)
                .Gap(10)({
                    WatchedList(
                        "착용 중인 " + look.caption, RowList(look.name + "EquipListTr").Bind(slot.wornList),
                        EmptyNote(look.name + "EmtpyEquipUi", look.icon, "착용 중인 장비가 없습니다.")),
                    WatchedList("보유한 " + look.caption,
                                RowList(look.name + "MyEquipListTr").Bind(slot.ownedList),
                                EmptyNote(look.name + "EmptyEquipableUi", "Sprites/Menu/Equipment",
                                          "영웅의 장비는 출석 보상으로 얻습니다.\n상자에서 뽑은 장비는 "
                                          "용병이 사용합니다.")),
                }),
        });
}

Element EquipmentTab(HeroP& hero) {
    const Element slotTabs = TabBar();
    const Element inventories = Stack();
    for (int i = 0; i < kEquipSlotCount; ++i) {
        const SlotLook& look = kSlotLooks[i];
        slotTabs.Add(Row("OnClick" + look.name + "Inventory")
                         .Background("Tab_Off")
                         .With<Button>()
                         .Bind(hero.slots[i].tab)
                         .OnClick(hero, look.open)
                         .Justify(0.5f)
                         .Gap(8)({
                             Icon(look.icon, 72),
                             Caption(look.caption).Heading().Width(100),
                         }));
        inventories.Add(SlotInventory(look, hero.slots[i]));
    }
    // Has to follow the loop, since SlotInventory is what binds the inventory dereferenced here.
    // None of the inventories is built hidden; the first slot's, the sword's, is the one passed
    // on.
    hero.InventoryChenge(*hero.slots.front().inventory);
    return Column("EquipmentPanel")
        .Hidden()
        .Bind(hero.EquipmentPanel)
        .Gap(12)({
            slotTabs.Add(DismantleButton(hero, "OnClickRemoveEquipB", &HeroP::OnClickRemoveEquipB)),
            inventories,
        });
}

// Worn and owned runes share one scroll list. Unlike the equipment lists, these are not registered
// with EmptyUiSetter: the two notes are built visible and bound to HeroP's own fields.
Element RuneTab(HeroP& hero) {
    const auto note = [](std::string_view name, std::string_view icon, std::string_view text) {
        return EmptyNote(name, icon, text).Background("Well").Height(350);
    };
    return Column("RuneInventoryPanel")
        .Hidden()
        .Bind(hero.RuneInventoryPanel)
        .Gap(12)({
            Row()
                .Height(theme::kFingertip)
                .Pad({16, 0, 0, 0})({
                    Icon("Sprites/Menu/Rune", 84),
                    Caption("영웅은 룬을 하나만 착용할 수 있습니다.").Ink(theme::kMuted).Left(),
                    DismantleButton(hero, "OnClickRemoveRuneB", &HeroP::OnClickRemoveRuneB),
                }),
            ScrollList("MyRuneListRect")
                .Bind(hero.MyRuneListRect)
                .Gap(10)({
                    SectionHeader("착용 중인 룬"),
                    note("RuneEmtpyEquipUi", "Sprites/Icons/Slot_Rune", "착용 중인 룬이 없습니다.")
                        .Bind(hero.RuneEmtpyEquipUi),
                    RowList("RuneEquipedTr").Bind(hero.RuneEquipedTr),
                    SectionHeader("보유한 룬"),
                    note("RuneEmptyEquipableUi", "Sprites/Menu/Rune",
                         "보유한 룬이 없습니다.\n상자에서 뽑은 룬은 용병이 사용합니다.")
                        .Bind(hero.RuneEmptyEquipableUi),
                    RowList("RuneEquipableTr").Bind(hero.RuneEquipableTr),
                }),
        });
}

}  // namespace

void BuildHeroPanel(const PlayLayers& layers) {
    DefineHeroRows(Engine::Current());

    // HeroP lives on this inner stack, not on the window node that bears its name. With fills the
    // pointers, so the reference taken below is valid only after this line.
    const Element pages = Stack().With(Ui().heroP).With(Ui().emptyUiSetter);
    const Element close = CloseButton("OnClickXUiObj");
    HeroP& hero = *Ui().heroP;
    // Stays null until With attaches the component to the window, which is why the close button,
    // needed earlier as an argument to Panel, gets its handler last.
    UiBaseComponent* closable = nullptr;
    Panel("HeroP", "영웅", "Sprites/Menu/Hero", close)
        .With(closable)
        .Bind(hero.HeroPanel)
        .Hidden()
        .Into(layers.panels)({
            Tabs(hero),
            pages({HeroLevelTab(hero), SkillTab(hero), EquipmentTab(hero), RuneTab(hero)}),
        });
    close.OnClick(*closable, &UiBaseComponent::OnClickXUiObj);

    // The badge goes into the HUD's menu button, so BuildHud must have bound HeroB before this
    // runs.
    Badge("MainHeroBNewIcon").Bind(hero.MainHeroBNewIcon).Into(Ui().HeroB->node());
    DismantleDialog().Into(layers.dialogs);
}

}  // namespace scenes
