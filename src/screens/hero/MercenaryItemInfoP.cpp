/*
 * Runs the gear popup for the mercenary in MercenaryIndex. Open fills the level texts, the slots
 * and the equipment grid; a tab then decides which grid is filled with pooled icons. Clicking an
 * icon or a slot loads equipmentInfo and gives its buttons actions bound to that item's key. Those
 * actions look the item up again when they run, so an entry that has gone by then is simply not
 * found. Changes of gear come back through DrawSlots, SetGrid and GetMercenaryInfo.
 */
#include "screens/hero/MercenaryItemInfoP.h"

#include "battle/CalculatorSystem.h"
#include "battle/MercenarySystem.h"
#include "frame/ObjectPoolSystem.h"
#include "items/ChestBoxEntity.h"
#include "screens/Collections.h"
#include "screens/hero/MercenaryGear.h"
#include "screens/hero/MercenaryP.h"
#include "ui/AnnounceBoxUi.h"

namespace {

// Serves the counter alone: nothing in the popup refuses an item beyond it.
constexpr std::size_t kShownCapacity = 100;

// Light enough to read on the dark box.
constexpr Color kStrongerRed = Color::Hex(0xff6b6b);
constexpr Color kWeakerBlue = Color::Hex(0x6bb5ff);

// Moves the icons out of both grids without destroying them, so that the pool's list stays whole.
void ParkIcons() {
    for (MercenaryEquipIcon* icon : Play().objectPoolSystem->MercenaryEquipIconList) {
        icon->node().SetParent(*Ui().PushTr);
    }
}

// Shows the button with that action alone, or hides it if there is none.
void Offer(Button& button, std::function<void()> action) {
    // The same buttons serve one item after another; without the clearing, a click would also run
    // the action of the item shown before.
    button.onClick.Clear();
    button.node().SetActive(action != nullptr);
    if (action) button.onClick.Add(std::move(action));
}

}  // namespace

void MercenaryEquipIcon::OnClickIcon() {
    Ui().mercenaryItemInfoP->ShowFreeItem(*this);
}

// A key without an entry also clears itemkey, so a later click on the slot or a comparison finds
// nothing there. An empty rune slot keeps its frame, an empty equipment slot does not.
void ItemInfoComponent::Show(gear::Kind kind, const std::string& key) {
    const std::optional<gear::Item> item = gear::Find(kind, key);
    itemkey = item ? key : "";
    Data_Empty_Image->node().SetActive(!item);
    Data_Frame_Image->node().SetActive(item || kind == gear::Kind::rune);
    Data_Icon_Image->node().SetActive(item.has_value());
    Data_Icon_Image->sprite = item ? item->picture : nullptr;
    Data_Level_Text->Set(item ? data::ChangeLvString(*item->Lv) : "");
}

// The chest panel stays usable beside the popup, so items may arrive at any time.
void MercenaryItemInfoP::Update() {
    // Only the number of items is watched. Wearing or freeing an item leaves it unchanged, so
    // those paths have to refill the grid themselves.
    if (gear::Count(ShownKind()) != countedItems_) FillGrid(ShownKind());
}

// When the roster closes, this node's own active flag would stay set and the popup would return
// with the roster; clearing it here prevents that.
void MercenaryItemInfoP::OnDisable() {
    node().SetActive(false);
    if (equipmentInfo) equipmentInfo->node().SetActive(false);
}

MercenaryData& MercenaryItemInfoP::Wearer() const {
    return Play().MercenaryDataList.at(MercenaryIndex);
}

// The active flag of EquipRectObj is the only record of which tab is open. ShowTab therefore sets
// it before anything asks for the shown kind.
gear::Kind MercenaryItemInfoP::ShownKind() const {
    return EquipRectObj->IsActive() ? ItemKind::equipment : ItemKind::rune;
}

// MercenaryIndex has to be set first, since the texts and the slots are read through Wearer.
void MercenaryItemInfoP::Open(int mercenaryNum) {
    MercenaryIndex = mercenaryNum;
    GetMercenaryInfo();
    MercenaryImg->sprite = Ui().MercenarySDSprites.at(mercenaryNum);
    DrawSlots();
    node().SetActive(true);
    SetFirstOpenInventory();
}

void MercenaryItemInfoP::DrawSlots() {
    for (const gear::Slot& slot : gear::kSlots) (this->*slot.widget)->Show(slot.kind, Wearer().*slot.key);
}

// Besides the popup's texts, this recalculates the mercenary's battle status and rewrites its row
// in the roster beneath. Each change of level or gear made here ends in this call to keep the
// three in step.
void MercenaryItemInfoP::GetMercenaryInfo() {
    const Dravik_Mercenary& row = Dravik_Mercenary::At(MercenaryIndex);
    MercenaryNameTxt->Set(row.Name_Kor);
    MercenaryLvTxt->Set(data::ChangeMercenaryLvString(Wearer().Lv));
    MercenaryDpsTxt->Set(data::ChangeMercenaryDpsString(Calculator().TotalMercenaryAtk(MercenaryIndex)));
    MercenaryJobTxt->Set(row.Job);
    collections::ShowLevelPrice(*MercenaryLvUpCostTxt, *MercenaryLvUpPointTxt,
                                Wearer().Lv >= collections::kMaxLv,
                                Calculator().MercenaryLvUpgradeCost(MercenaryIndex),
                                Calculator().MercenaryLvUpPointCost(MercenaryIndex));
    Play().MercenarySystem->ReCalculateMercenaryStatus(MercenaryIndex);
    Ui().mercenaryP->SetMercenaryInfoTxt(MercenaryIndex);
}

// The roster does the checking, paying and saving. The texts are redrawn whether or not the level
// rose.
void MercenaryItemInfoP::OnClickMercenaryLvUp() {
    PlayClick();
    Ui().mercenaryP->OnClickMercenaryUpgradeB(MercenaryIndex);
    GetMercenaryInfo();
}

void MercenaryItemInfoP::OnClickXB() {
    ParkIcons();
    Ui().chestBoxEntity->ShowMercenaryEntity();
    PlayClick();
    node().SetActive(false);
}

void MercenaryItemInfoP::OnClickTab(ItemKind kind) {
    PlayClick();
    ShowTab(kind);
}

void MercenaryItemInfoP::ShowTab(ItemKind kind) {
    const bool isEquipment = kind == ItemKind::equipment;
    EquipButtonImg->sprite = isEquipment ? SelectedSpr : UnSelectedSpr;
    RuneButtonImg->sprite = isEquipment ? UnSelectedSpr : SelectedSpr;
    EquipRectObj->SetActive(isEquipment);
    RuneRectObj->SetActive(!isEquipment);
    SetGrid(kind);
}

// Switches the chest panel to the matching chest as well. Update calls FillGrid directly, so newly
// arrived items leave that panel alone.
void MercenaryItemInfoP::SetGrid(ItemKind kind) {
    Ui().chestBoxEntity->Show(kind == ItemKind::equipment ? ChestKind::Equip : ChestKind::Rune);
    FillGrid(kind);
}

// The count comes first: it stores countedItems_, which the log reads and which stops Update from
// filling the grid again on the next frame.
void MercenaryItemInfoP::FillGrid(ItemKind kind) {
    SetCountTxt(kind);
    if (kind == ItemKind::equipment) {
        Log("EquipDic Count= {}", countedItems_);
        for (const auto& [key, piece] : Play().EquipDic) Log("DataNum= {}", piece.Num);
    }
    // Icons of the previous fill must leave before new ones are placed, or they would stay among
    // them and be counted as children below.
    ParkIcons();
    Node& grid = kind == ItemKind::equipment ? *EquipGrid : *RuneGrid;
    for (const gear::Item& item : gear::FreeItems(kind)) {
        Play().objectPoolSystem->MercenaryEquipIconPool(item.num, item.key, item.picture, item.frame,
                                                        *item.Lv, grid, item.type, static_cast<int>(kind));
    }
    // The note depends on free items, not on the total: with three pieces, all worn, the counter
    // reads 3 / 100 and the note still shows.
    NoFreeGearNote->SetActive(grid.ChildCount() == 0);
}

// Worn items count too. A total of 99 is plain, and from 100 on it turns red.
void MercenaryItemInfoP::SetCountTxt(ItemKind kind) {
    countedItems_ = gear::Count(kind);
    std::string count = std::to_string(countedItems_);
    if (countedItems_ >= kShownCapacity) count = "<color=red>" + count + "</color>";
    TotalItemCountTxt->Set(count + " / " + std::to_string(kShownCapacity));
}

void MercenaryItemInfoP::ShowFreeItem(const MercenaryEquipIcon& icon) {
    // Copies, for the icon goes back to its pool while the box is open.
    const ItemKind kind = icon.itemKind;
    const std::string key = icon.ItemKey;
    const int type = icon.ItemType;
    const std::optional<gear::Item> item = gear::Find(kind, key);
    if (!item) return;

    PlayClick();
    ShowItem(kind, key);
    // The upgrade is given no kind and takes that of the open tab, which is the tab this icon lies
    // in.
    Offer(*equipmentInfo->LvUpB, [this, key] { OnClickUpgradeItem(key); });
    Offer(*equipmentInfo->EquipB,
          [this, type, key, kind] { OnClickEquipB(type, key, static_cast<int>(kind)); });
    Offer(*equipmentInfo->UnEquipB, nullptr);
    // Dismantling goes through the announce box, which is handed only the key, so each kind has
    // its own call.
    Offer(*equipmentInfo->DivideB, [kind, key] {
        AnnounceBoxUi& box = *Ui().announceBoxUi;
        kind == ItemKind::rune ? box.SetDivideRune(key) : box.SetDivideEquip(key);
    });

    // The comparison uses this rate for runes only; for equipment it looks up the worn piece
    // itself. The 0 for a missing rune never shows, as an empty slot yields no text.
    const std::optional<gear::Item> wornRune = gear::Find(ItemKind::rune, RuneEquipSlot->itemkey);
    equipmentInfo->DPSCompareTxt->Set(
        CompareEquipmentDmgString(static_cast<int>(kind), type, item->rate, wornRune ? wornRune->rate : 0));
}

// Opens the tab of the slot's kind before anything else, which also makes the upgrade button act
// on the right dictionary. An empty slot stops after that, with the comparison text cleared.
void MercenaryItemInfoP::OnClickSlot(const ItemInfoComponent& slot) {
    const ItemKind kind = &slot == RuneEquipSlot ? ItemKind::rune : ItemKind::equipment;
    const std::string key = slot.itemkey;
    OnClickTab(kind);
    equipmentInfo->DPSCompareTxt->Set("");
    PlayClick();
    const std::optional<gear::Item> item = gear::Find(kind, key);
    if (!item) return;

    ShowItem(kind, key);
    Offer(*equipmentInfo->LvUpB, [this, key] { OnClickUpgradeItem(key); });
    Offer(*equipmentInfo->EquipB, nullptr);
    // A worn item can be upgraded or taken off. Dismantling is not offered, and Dismantle would
    // turn it down anyway.
    Offer(*equipmentInfo->UnEquipB,
          [this, type = item->type, key, kind] { OnClickUnEquipB(type, key, static_cast<int>(kind)); });
    Offer(*equipmentInfo->DivideB, nullptr);
}

void MercenaryItemInfoP::GetEquipmentInfo(int /*itemNum*/, int /*itemLv*/, const std::string& itemKey,
                                          bool isEquip) {
    ShowItem(isEquip ? ItemKind::equipment : ItemKind::rune, itemKey);
}

// Fills the box but leaves the buttons' actions as they are, so it can redraw an item after an
// upgrade without binding them again.
void MercenaryItemInfoP::ShowItem(ItemKind kind, const std::string& key) {
    const std::optional<gear::Item> item = gear::Find(kind, key);
    if (!item) return;

    EquipmentInfo& box = *equipmentInfo;
    ItemInfoComponent& picture = kind == ItemKind::equipment ? *box.EquipSlot : *box.RuneSlot;
    for (ItemInfoComponent* each : {box.EquipSlot, box.RuneSlot}) each->node().SetActive(each == &picture);
    picture.Show(kind, key);
    // Show switches the frame on or off but never picks its sprite, so the item's own frame is set
    // here.
    picture.Data_Frame_Image->sprite = item->frame;
    box.ItemNameTxt->Set(item->name);
    box.DpsTxt->Set(data::ChangeDPSString(*item->Lv, item->rate));
    collections::ShowLevelPrice(*box.LvUpCostTxt, *item->Lv >= collections::kMaxLv,
                                gear::UpgradeCost(kind, key));
    box.LvUpCostImg->sprite = Ui().GoodsSprites.at(gear::InfoOf(kind).pointsPicture);
    box.node().SetActive(true);
}

// Gives an empty text for an unknown kind, a type without a slot, or a slot with nothing in it.
// Rates are damage per level, hence the wording about equal levels: 12 against a worn 10 is
// stronger and red, 8 is weaker and blue.
std::string MercenaryItemInfoP::CompareEquipmentDmgString(int itemKind, int ItemType, double selectedItem,
                                                          double EquipedItem) {
    const std::optional<ItemKind> kind = gear::KindOf(itemKind);
    const gear::Slot* slot = kind ? gear::SlotFor(*kind, ItemType) : nullptr;
    if (!slot) return {};
    const std::optional<gear::Item> worn = gear::Find(*kind, (this->*slot->widget)->itemkey);
    if (!worn) return {};

    const double wornRate = kind == ItemKind::rune ? EquipedItem : worn->rate;
    std::string verdict = "동등한";
    if (selectedItem != wornRate) {
        const bool isStronger = selectedItem > wornRate;
        verdict = isStronger ? "지금보다 강한" : "지금보다 약한";
        equipmentInfo->DPSCompareTxt->color = isStronger ? kStrongerRed : kWeakerBlue;
    }
    return "같은레벨일 때 " + verdict + " " + gear::InfoOf(*kind).word + " 입니다";
}

// Going through the equipment tab means that closing the box returns there even after a rune was
// shown.
void MercenaryItemInfoP::OnClickXEquipmentInfo() {
    OnClickEquipmentListB();
    equipmentInfo->node().SetActive(false);
}
