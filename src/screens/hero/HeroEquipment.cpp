/*
 * Keeps the equipment tab in step with the player's items: a row's index is its item's position in
 * EquipList, and the hero's record names the worn position of each slot. SetInventoryList makes
 * missing rows, puts each into its slot's worn or owned list and fills the texts and comparisons.
 * Wearing and taking off change the record, the item's mark and the row's list, after which
 * comparisons, placeholders and the hero's attack are refreshed. A row's TapDmg has to be current
 * before rows are compared.
 */
#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "items/ChestBoxEntity.h"
#include "items/QuestSystem.h"
#include "items/SortSystem.h"
#include "screens/Collections.h"
#include "screens/hero/EmptyUiSetter.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/TrashP.h"
#include "ui/OnOffComponent.h"

namespace Quorvel::qox {

namespace {

int SlotOf(const EquipmentEntity& row) {
    return static_cast<int>(row.itemType);
}

// A negative position means that nothing is worn in the slot.
int WornPosition(int slot) {
    return HeroRecord().*kHeroEquipSlots[slot].listPosition;
}

std::string CriticalText(const Dravik_Weapon& design, int level) {
    // A design without a critical rate gets no critical lines. Otherwise a rate equal to
    // CalculatorSystem::rate adds 100 per level, which gives 300 at level 3.
    if (design.HeroTapCriticalRate == 0) return {};
    const auto percent = [level](int rate) {
        return FormatN(rate / CalculatorSystem::rate * level * 100, 4);
    };
    return fmt::format("\n<color=yellow>크리티컬발동</color>:+{}%\n<color=orange>크리티컬데미지</color>:+{}%",
                       percent(design.HeroTapCriticalRate), percent(design.HeroTapCriticalDmgValueRate));
}

}  // namespace

void HeroP::OnClickEquipB() {
    ShowTab(*EquipmentPanel, *EquipBImg);
    EquipBNewIcon->SetActive(false);
    // Has to come after ShowTab, which hides the chest panel.
    Ui().chestBoxEntity->ShowEquipEntity();
    SetInventoryList();
}

void HeroP::OpenSlot(EquipData::ItemType type) {
    InventoryChenge(*slots[static_cast<int>(type)].inventory);
    ArrangeEquipLists();
}

void HeroP::InventoryChenge(Node& onObj) {
    for (const SlotUi& slot : slots) {
        const bool isChosen = slot.inventory == &onObj;
        slot.inventory->SetActive(isChosen);
        slot.tab->sprite = isChosen ? MainBSelectedSprite : MainBNormalSprite;
    }
}

void HeroP::SetInventoryList() {
    for (int i = 0; i < std::ssize(Play().EquipList); ++i) {
        // Equality is enough as a test, because the loop appends rows in the order of the items.
        if (i == std::ssize(MyEquipmentList)) AddEquipRow(i);
        // The hero's record decides, so that a stray mark on an item cannot keep it from the player.
        SetEquipWorn(i, WornPosition(SlotOf(*MyEquipmentList[i])) == i);
        SetInventoryTextInfo(i);
    }
    // Waits for the whole loop, because each comparison reads the TapDmg of two rows.
    for (const SlotUi& slot : slots) SetdmgTxtInfo(*slot.wornList, *slot.ownedList);
    Play().sortSystem->EquipSort();
    ArrangeEquipLists();
}

void HeroP::AddEquipRow(int num) {
    const EquipData& item = Play().EquipList[num];
    const Dravik_Weapon& design = Dravik_Weapon::At(item.Num);
    // A new row starts in the owned list; SetEquipWorn moves it if the hero wears the item.
    EquipmentEntity& row =
        *Instantiate("Prefabs/MyEquipment", *slots[design.ItemType].ownedList).Get<EquipmentEntity>();
    MyEquipmentList.push_back(&row);
    row.Frame->sprite = Ui().RewardFrames.at(design.Grade);
    row.itemType = static_cast<EquipmentEntity::ItemType>(design.ItemType);
    row.SetEntity();
    // An unbought item still gets a row, though a hidden one, so that later rows match their items
    // by index.
    row.node().SetActive(item.isBuy == EquipData::IsBuy::Y);
    ButtonAdder(num);
}

// Changes the item's mark and its row together.
void HeroP::SetEquipWorn(int num, bool worn) {
    EquipData& item = Play().EquipList[num];
    // Going over an unchanged list asks for no save. The hero's record is left to the callers, who
    // set or clear it themselves.
    if (item.IsWorn() != worn) Save({SaveKey::EquipDataList, SaveKey::HeroData});
    item.isEquip = worn ? EquipData::IsEquip::Y : EquipData::IsEquip::N;

    EquipmentEntity& row = *MyEquipmentList[num];
    const SlotUi& slot = slots[SlotOf(row)];
    row.MoveTo(worn ? *slot.wornList : *slot.ownedList, worn);
}

void HeroP::ArrangeEquipLists() {
    Ui().emptyUiSetter->SetEquipEmptyUi();
    for (const SlotUi& slot : slots) collections::Relayout({slot.wornList, slot.ownedList});
}

void HeroP::SetInventoryTextInfo(int num) {
    const EquipData& item = Play().EquipList[num];
    const Dravik_Weapon& design = Dravik_Weapon::At(item.Num);
    EquipmentEntity& row = *MyEquipmentList[num];
    // A design rate equal to CalculatorSystem::rate gives 1 per level, so 3 at level 3. The
    // description below and the comparisons read this value, so it is set first.
    row.TapDmg = design.HeroTapDmgRate / CalculatorSystem::rate * item.Lv;
    row.EquipImg->sprite = Ui().EquipmentSprites.at(item.Num);
    row.EquipmentNameText->Set(design.Name_Kor);
    row.LvTxt->Set(fmt::format("장비레벨{}", item.Lv));
    row.DescTxt->Set("탭데미지 x " + FormatN(row.TapDmg, 4) + CriticalText(design, item.Lv));
    collections::ShowLevelPrice(*row.UpgradeTxt, item.Lv >= collections::kMaxLv,
                                Calculator().EquipUpgradeCost(item));
}

void HeroP::SetdmgTxtInfo(Node& equipedTr, Node& unEquipListTr) {
    // A slot wears one piece at most, so the first child is the worn one. Without it the owned
    // rows show their own value.
    const auto* worn = equipedTr.ChildCount() > 0 ? equipedTr.Child(0).Get<EquipmentEntity>() : nullptr;
    for (const Node* child : unEquipListTr.Children()) {
        const EquipmentEntity& row = *child->Get<EquipmentEntity>();
        row.DmgTxt->Set(worn ? data::CompareDmg(worn->TapDmg, row.TapDmg) : FormatN(row.TapDmg, 4) + "%");
    }
}

void HeroP::ButtonAdder(int num) {
    MyEquipmentList[num]->BindButtons(*this, num, &HeroP::OnClickEquipEquipmentB, &HeroP::OnClickUnEquipB,
                                      &HeroP::OnClickUpgradeEquipB);
}

void HeroP::OnClickEquipEquipmentB(int num) {
    EquipmentEntity& row = *MyEquipmentList.at(num);
    const SlotUi& slot = slots[SlotOf(row)];
    row.NewIcon->SetActive(false);
    // The old piece comes off while the record still names it. With item 5 worn and item 7 of the
    // same slot clicked, Unequip returns row 5 and clears the slot, Wear records 7, and
    // SetEquipWorn moves row 7.
    Unequip(*slot.wornList, *slot.ownedList);
    kHeroEquipSlots[SlotOf(row)].Wear(HeroRecord(), Play().EquipList[num].Num, num);
    SetEquipWorn(num, true);
    SetdmgTxtInfo(*slot.wornList, *slot.ownedList);
    ArrangeEquipLists();
    RefreshHeroAtk();
    deed::Count(deed::kWearEquipment);
}

// Finds the slot by its pair of lists and skips it when nothing is worn there; the attack and the
// sorting are renewed either way.
void HeroP::Unequip(Node& equipedListTr, Node& unEquipList) {
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        const bool isThisSlot =
            slots[slot].wornList == &equipedListTr && slots[slot].ownedList == &unEquipList;
        if (!isThisSlot || WornPosition(slot) < 0) continue;
        // The position is read from the record, so this has to happen before Clear.
        SetEquipWorn(WornPosition(slot), false);
        kHeroEquipSlots[slot].Clear(HeroRecord());
    }
    RefreshHeroAtk();
    Play().sortSystem->EquipSort();
}

void HeroP::OnClickUnEquipB(int num) {
    // The row only tells the slot: what comes off is the item that the record names.
    const SlotUi& slot = slots[SlotOf(*MyEquipmentList[num])];
    Unequip(*slot.wornList, *slot.ownedList);
    // The owned rows were compared with the item that has just come off.
    SetdmgTxtInfo(*slot.wornList, *slot.ownedList);
    ArrangeEquipLists();
}

void HeroP::OnClickUpgradeEquipB(int num) {
    EquipData& item = Play().EquipList.at(num);
    // The cost is worked out from the item before its level changes. On a refusal the row's texts
    // are left as they are.
    if (!UpgradeWorn(item.Lv, &PlayerData::EquipPoint, Calculator().EquipUpgradeCost(item),
                     SaveKey::EquipDataList))
        return;
    SetInventoryTextInfo(num);
    // The slot's owned rows are measured against the worn one, so its new level changes their
    // texts too.
    const SlotUi& slot = slots[SlotOf(*MyEquipmentList[num])];
    SetdmgTxtInfo(*slot.wornList, *slot.ownedList);
}

void HeroP::EquipUpgrade(int num) {
    ++Play().EquipList[num].Lv;
    SetInventoryTextInfo(num);
    for (const SlotUi& slot : slots) SetdmgTxtInfo(*slot.wornList, *slot.ownedList);
    RefreshHeroAtk();
    RefreshGoods();
    Save({SaveKey::EquipDataList});
}

void HeroP::OnClickRemoveEquipB() {
    // An item may have arrived since the tab was opened, and the list needs a row for each.
    SetInventoryList();
    Ui().trashP->Open(TrashP::ItemListKind::EquipList, static_cast<int>(Play().EquipList.size()));
}

void HeroP::EquipOnVelueChanged() {
    // The component is there because SetEntity adds it when the row is made.
    for (EquipmentEntity* row : MyEquipmentList) row->onOffComponent->OnOff();
}

}  // namespace Quorvel::qox
