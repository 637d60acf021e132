/*
 * Finds the way to a screen by looking at what is shown now, and presses only what is still
 * needed. The deeper screens go through the shallower ones: an item's box through its mercenary's
 * popup, that through the roster, and the hero's panels through the level tab. Since a press can
 * throw Interrupted halfway, the state is read from the widgets again on each call; the one thing
 * remembered is the key of the item last opened.
 */
#include "bot/Screens.h"

#include "engine/ui/Widgets.h"
#include "frame/Game.h"
#include "frame/SceneUpdate.h"
#include "items/ChestBoxEntity.h"
#include "items/ChestPayments.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/hero/MyMercenaryEntity.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/PetP.h"
#include "screens/menus/QuestP.h"

namespace bot {
namespace {

MercenaryItemInfoP& GearPopup() {
    return *Ui().mercenaryItemInfoP;
}

// The icon is found by the item's key in the grid for its type. Item() brings up the right tab
// before it asks.
Node& IconOf(const Gear& item) {
    Node& grid = item.IsRune() ? *GearPopup().RuneGrid : *GearPopup().EquipGrid;
    for (MercenaryEquipIcon* icon : grid.GetAllInChildren<MercenaryEquipIcon>()) {
        if (icon->ItemKey == item.key) return icon->node();
    }
    throw drive::Failure("a free item has no icon");
}

Node& SlotOf(const Gear& item) {
    const MercenaryItemInfoP& popup = GearPopup();
    // The order must match the slot numbers of Gear, with the rune last at 4. Another number makes
    // at() throw.
    const std::array slots{popup.WeaponEquipSlot, popup.HelmetEquipSlot, popup.ArmorEquipSlot,
                           popup.GloveEquipSlot, popup.RuneEquipSlot};
    return slots.at(item.slot)->node();
}

}  // namespace

void Screens::PressNamed(const Node& panel, std::string_view name) {
    Node* button = panel.Find(name);
    if (!button) throw drive::Failure(panel.name + " has no " + std::string(name));
    hands_.Press(*button);
}

void Screens::CloseItem() {
    if (GearPopup().equipmentInfo->node().IsShown())
        PressNamed(GearPopup().equipmentInfo->node(), "OnClickXEquipmentInfo");
}

void Screens::Open(Button* menuButton, const Node& screen) {
    // The item's box is shut even if the screen is already open.
    CloseItem();
    if (!screen.IsShown()) hands_.Press(menuButton);
}

void Screens::Field() {
    // Closes from the top layer down, and skips what is not shown.
    CloseItem();
    if (Ui().UIPXb->IsShown()) hands_.Press(*Ui().UIPXb);
    if (Ui().heroP->HeroPanel->IsShown()) PressNamed(*Ui().heroP->HeroPanel, "OnClickXUiObj");
}

HeroP& Screens::HeroLevel() {
    HeroP& hero = *Ui().heroP;
    // It would open over another panel and leave that one shown but out of reach.
    if (!hero.HeroPanel->IsShown() || Ui().petP->PetPanel->IsShown()) Field();
    Open(Ui().HeroB, *hero.HeroPanel);
    // The panel may have been left on another tab, while callers press buttons that they expect on
    // this one.
    if (!hero.LvInfoP->IsShown()) hands_.Press(hero.LvInfoBImg);
    return hero;
}

HeroP& Screens::HeroSkills() {
    if (!Ui().heroP->SkillPanel->IsShown()) PressNamed(*HeroLevel().HeroPanel, "OnClickSkillSummary");
    return *Ui().heroP;
}

HeroP& Screens::HeroEquipment() {
    // Costs a press each time, because HeroLevel() has just gone to the level tab. Chest() looks
    // first whether its box is already there.
    hands_.Press(HeroLevel().EquipBImg);
    return *Ui().heroP;
}

PetP& Screens::Pets() {
    if (!Ui().petP->PetPanel->IsShown()) PressNamed(*HeroLevel().HeroPanel, "OnClickPetSummary");
    return *Ui().petP;
}

ArtifactP& Screens::Artifacts() {
    Open(Ui().ArtifactB, *Ui().artifactP->ArtifactPanel);
    return *Ui().artifactP;
}

// Always through the menu, which redraws the lists.
void Screens::Quests() {
    // Open() does not press for a panel that is shown, so an open one has to be closed first.
    if (Ui().questP->QuestPanel->IsShown()) Field();
    Open(Ui().QuestB, *Ui().questP->QuestPanel);
}

MercenaryP& Screens::Roster() {
    Open(Ui().mercenaryB, *Ui().mercenaryP->MercenaryPanel);
    // A popup left open from some mercenary would stand between the bot and the list.
    if (GearPopup().node().IsShown()) PressNamed(GearPopup().node(), "OnClickXB");
    return *Ui().mercenaryP;
}

MercenaryItemInfoP& Screens::Mercenary(int mercenary) {
    CloseItem();
    // The popup is shared by all mercenaries, so it must also be showing the right one.
    if (GearPopup().node().IsShown() && GearPopup().MercenaryIndex == mercenary) return GearPopup();
    MercenaryP& roster = Roster();
    MyMercenaryEntity& row = *roster.MercenaryEntityList[mercenary];
    // The row exists even while another list is shown, and then the list has to be switched before
    // its button can be pressed.
    if (!row.node().IsShown()) hands_.Press(roster.EquipListB);
    hands_.Press(row.EquipItemB);
    return GearPopup();
}

MercenaryItemInfoP& Screens::GearTab(int mercenary, bool runes) {
    MercenaryItemInfoP& popup = Mercenary(mercenary);
    // Whether the rune list is shown tells which of the two tabs is open.
    if (popup.RuneRectObj->IsShown() != runes)
        hands_.Press(runes ? popup.RuneButtonImg : popup.EquipButtonImg);
    return popup;
}

EquipmentInfo& Screens::Item(const Gear& item, int mercenary) {
    EquipmentInfo& box = *GearPopup().equipmentInfo;
    // The key alone proves nothing, as it is not cleared when the box closes. A free item's box
    // also depends on the mercenary it was opened from.
    if (box.node().IsShown() && shownItem_ == item.key && GearPopup().MercenaryIndex == mercenary) return box;
    if (item.wearer == kNobody) {
        GearTab(mercenary, item.IsRune());
        hands_.Press(IconOf(item));
    } else {
        Mercenary(mercenary);
        // The slot pressed belongs to the mercenary passed in, which must therefore be the wearer.
        hands_.Press(SlotOf(item));
    }
    // Set after the presses: if one of them throws, the old key stays and the new item is not
    // taken for shown.
    shownItem_ = item.key;
    return box;
}

ChestBoxEntity& Screens::Chest(ChestKind kind, bool repeats) {
    CloseItem();
    ChestBoxEntity& chest = *Ui().chestBoxEntity;
    // One box serves all kinds of chest, so being shown is not enough.
    const auto isShown = [&] { return chest.node().IsShown() && chest.pointGetComponent->itemKind == kind; };
    if (!isShown()) {
        switch (kind) {
            case ChestKind::Equip:
                HeroEquipment();
                break;
            case ChestKind::Rune:
                hands_.Press(HeroLevel().RuneBImg);
                break;
            case ChestKind::Mercenary:
                Roster();
                break;
            case ChestKind::Pet:
                Pets();
                break;
            case ChestKind::Artifact:
                Artifacts();
                break;
        }
    }
    // Looks again after the way was taken, so that no caller draws from a chest of another kind.
    if (!isShown()) throw drive::Failure(std::string(InfoOf(kind).keyWord) + " chest does not open");
    // The key's ending tells the current mode, and the button is pressed only to change it.
    if (Play().sceneUpdate->NowKey.ends_with("_Repeat") != repeats)
        hands_.Press(repeats ? chest.ThreeGetB : chest.OneGetB);
    return chest;
}

}  // namespace bot
