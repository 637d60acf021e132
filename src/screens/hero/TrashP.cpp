/*
 * Lists the hero's equipment or runes for dismantling and removes the chosen ones from the saved
 * list and the hero panel together. Open builds one row per item, clicks collect row numbers in
 * IndexCartList, and OnClickYesB hands that cart to the removal for the current kind. The numbers
 * are positions in the item list, in the hero panel's rows and in TrashUiList alike, so the three
 * must agree while the list is open. Closing throws away both rows and cart.
 */
#include "screens/hero/TrashP.h"

#include <algorithm>
#include <span>

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/HeroSlots.h"

namespace {

// What a row shows of an item of either kind.
struct Listing {
    // These refer to widgets of the hero panel's row, so a Listing must be used up before that row
    // is destroyed.
    const Text& name;
    const Image& frame;
    const Image& picture;
    int level;
    double rate;
    bool isWorn;
};

Listing ListEquipment(int position) {
    const EquipData& item = Play().EquipList.at(position);
    const EquipmentEntity& row = *Ui().heroP->MyEquipmentList.at(position);
    const double ratePerLevel = Dravik_Weapon::At(item.Num).HeroTapDmgRate / CalculatorSystem::rate;
    return {*row.EquipmentNameText, *row.Frame, *row.EquipImg, item.Lv, ratePerLevel, item.IsWorn()};
}

Listing ListRune(int position) {
    const RuneData& rune = Play().MyRuneList.at(position);
    const MyRuneUi& row = *Ui().heroP->UiRuneList.at(position);
    return {*row.RuneNameTxt, *row.Frame, *row.RuneImg, rune.Lv, row.TapDmg, rune.IsWorn()};
}

void Fill(MyTrashUi& row, const Listing& item) {
    row.ItemNameTxt->Set(item.name.Get());
    row.ItemLvTxt->Set(fmt::format("Lv.{}", item.level));
    row.SpecificSpecValueTxt->Set("Dps." + FormatN(item.rate, 4) + "%");
    row.Frame->sprite = item.frame.sprite;
    row.itemImg->sprite = item.picture.sprite;
    // A worn item keeps its row and is merely hidden. Leaving the row out would shift the later
    // ones, and a click would then pick the wrong item.
    row.node().SetActive(!item.isWorn);
}

// Removes the items at these positions with their rows. What the hero wears moves up with its item.
template <class Item, class Row>
void Remove(std::vector<int> positions, std::vector<Item>& items, std::vector<Row*>& rows,
            std::span<const HeroSlot> slots) {
    // Going from the highest position down keeps the remaining ones valid. With a cart of {1, 4}
    // and a worn item at 3, erasing 4 leaves the 3 alone, and erasing 1 turns it into 2, where
    // that item now stands. A position must not occur twice, or its neighbour would go too.
    std::ranges::sort(positions, std::greater{});
    for (const int position : positions) {
        if (items[position].IsWorn()) continue;
        items.erase(items.begin() + position);
        // The node is destroyed first, since erasing the entry drops the pointer to it.
        rows[position]->node().Destroy();
        rows.erase(rows.begin() + position);
        for (const HeroSlot& slot : slots) {
            int& worn = HeroRecord().*slot.listPosition;
            if (worn > position) --worn;
        }
    }
}

}  // namespace

void TrashP::Open(ItemListKind kind, int itemCount) {
    // Clears what an earlier opening left, so that the new rows count from 0 again. It also hides
    // the panel and therefore has to come before the panel is shown.
    Close();
    itemlistKind = kind;
    TrashPanel->SetActive(true);
    SetTrashUi(itemCount);
    TrashGridTr->GetInParents<ScrollView>()->SetOffset(0);
}

void TrashP::SetTrashUi(int PreItemCount) {
    if (itemlistKind == ItemListKind::BuffCardList) return;
    for (int i = 0; i < PreItemCount; ++i) {
        TrashUiList.push_back(Instantiate("Prefabs/MyTrashUi", *TrashGridTr).Get<MyTrashUi>());
        Fill(*TrashUiList.back(), itemlistKind == ItemListKind::RuneList ? ListRune(i) : ListEquipment(i));
        ButtonAdder(i);
    }
    // Hidden rows do not count: if the hero wears everything in the list, the notice appears
    // although rows exist.
    EmptyUi->SetActive(std::ranges::none_of(TrashGridTr->Children(), &Node::IsActive));
}

void TrashP::ButtonAdder(int TrashUiListIndex) {
    TrashUiList[TrashUiListIndex]->AddCardBtn->onClick.Add(
        *this, [this, TrashUiListIndex] { OnClickAddTrashCartToList(TrashUiListIndex); });
}

void TrashP::OnClickAddTrashCartToList(int TrashUiListIndex) {
    MyTrashUi& row = *TrashUiList[TrashUiListIndex];
    // A row already in the cart has its button switched off, and this check keeps its position
    // from being added a second time.
    if (!row.AddCardBtn->IsInteractable()) return;
    IndexCartList.push_back(TrashUiListIndex);
    row.AddCardBtn->SetInteractable(false);
    row.InCartMark->SetActive(true);
}

void TrashP::OnClickRemoveSelectB() {
    SelectAnnounceUi->SetActive(true);
}

void TrashP::OnClickYesB() {
    // The buff card list makes no rows, so its cart stays empty and it does not fall through to
    // the equipment branch.
    if (!IndexCartList.empty())
        itemlistKind == ItemListKind::RuneList ? DismantleRunes() : DismantleEquipment();
    Close();
}

void TrashP::OnClickNoB() {
    Close();
}

void TrashP::EquipButtonAdder(int num) {
    Ui().heroP->ButtonAdder(num);
}

void TrashP::RuneButtonAdder(int num) {
    Ui().heroP->RuneButtonAdder(num);
}

void TrashP::DismantleEquipment() {
    HeroP& hero = *Ui().heroP;
    Remove(IndexCartList, Play().EquipList, hero.MyEquipmentList, kHeroEquipSlots);
    // Rows behind a removed one have moved to a lower position, so the buttons are set up again
    // with the new numbers before the list is redrawn.
    for (int i = 0; i < std::ssize(hero.MyEquipmentList); ++i) EquipButtonAdder(i);
    hero.SetInventoryList();
    // The hero's record is saved along with the list, because the removal may have changed the
    // worn positions in it.
    Save({SaveKey::EquipDataList, SaveKey::HeroData});
}

void TrashP::DismantleRunes() {
    HeroP& hero = *Ui().heroP;
    // The hero has a single rune slot, passed as a span of length one.
    Remove(IndexCartList, Play().MyRuneList, hero.UiRuneList, {&kHeroRuneSlot, 1});
    for (int i = 0; i < std::ssize(hero.UiRuneList); ++i) RuneButtonAdder(i);
    hero.SetRuneUi();
    Save({SaveKey::RuneDataList, SaveKey::HeroData});
}

void TrashP::Close() {
    for (MyTrashUi* row : TrashUiList) row->node().Destroy();
    TrashUiList.clear();
    IndexCartList.clear();
    SelectAnnounceUi->SetActive(false);
    TrashPanel->SetActive(false);
}
