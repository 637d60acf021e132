/*
 * Runs the rune tab, where the hero wears at most one rune, whose list position is kept in the
 * hero's record. Row i belongs to rune i: SetRuneUi adds missing rows, places them by the record
 * and fills their texts, and ArrangeRuneLists then sorts, compares and lays them out. Wearing and
 * taking off change the record, the rune's mark and its row, and then renew the hero's attack. A
 * row's TapDmg must be current before ArrangeRuneLists, since the comparisons read it.
 */
#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "items/ChestBoxEntity.h"
#include "items/QuestSystem.h"
#include "items/SortSystem.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/HeroSlots.h"
#include "screens/hero/TrashP.h"

namespace Quorvel::qox {

void HeroP::OnClickRuneInventoryB() {
    ShowTab(*RuneInventoryPanel, *RuneBImg);
    RuneBNewIcon->SetActive(false);
    // ShowTab has just hidden the chest panel, so this has to follow it.
    Ui().chestBoxEntity->ShowRuneEntity();
    SetRuneUi();
}

void HeroP::SetRuneUi() {
    for (int i = 0; i < std::ssize(Play().MyRuneList); ++i) {
        if (i == std::ssize(UiRuneList)) {
            UiRuneList.push_back(Instantiate("Prefabs/MyRune", *RuneEquipableTr).Get<MyRuneUi>());
            // The row has to be in UiRuneList first, because RuneButtonAdder looks it up by index.
            RuneButtonAdder(i);
        }
        // With nothing worn the index is negative and matches no rune, so the rows all go to the
        // equipable list.
        SetRuneWorn(i, HeroRecord().MyruneListIndex == i);
        SetRuneTextInfo(i);
    }
    ArrangeRuneLists();
}

// Changes the rune's mark and its row together.
void HeroP::SetRuneWorn(int num, bool worn) {
    RuneData& rune = Play().MyRuneList[num];
    // A save is asked for only when the mark changes; the record itself is the caller's task.
    if (rune.IsWorn() != worn) Save({SaveKey::RuneDataList, SaveKey::HeroData});
    rune.isEquip = worn ? RuneData::IsEquip::Y : RuneData::IsEquip::N;
    UiRuneList[num]->MoveTo(worn ? *RuneEquipedTr : *RuneEquipableTr, worn);
}

void HeroP::ArrangeRuneLists() {
    Play().sortSystem->RuneSort();
    SetRunedmgTxtInfo(*RuneEquipedTr, *RuneEquipableTr);
    RuneEmtpyEquipUi->SetActive(RuneEquipedTr->ChildCount() == 0);
    RuneEmptyEquipableUi->SetActive(RuneEquipableTr->ChildCount() == 0);
    collections::Relayout({RuneEquipedTr, RuneEquipableTr});
}

void HeroP::RuneButtonAdder(int num) {
    UiRuneList[num]->BindButtons(*this, num, &HeroP::OnClickRuneEquipB, &HeroP::OnClickUnEquipRuneB,
                                 &HeroP::OnClickRuneUpgradeB);
}

void HeroP::SetRuneTextInfo(int RuneListIndex) {
    const RuneData& rune = Play().MyRuneList[RuneListIndex];
    const Dravik_Rune& design = Dravik_Rune::At(rune.idNum);
    MyRuneUi& row = *UiRuneList[RuneListIndex];
    // Asked for by list position, whereas the sprite and the design go by the rune's idNum.
    row.TapDmg = Calculator().SingleHeroRuneDmgTxt(RuneListIndex);
    row.Frame->sprite = Ui().RewardFrames.at(design.Grade);
    row.RuneImg->sprite = Ui().RuneSprites.at(rune.idNum);
    row.RuneNameTxt->Set(design.Name_Kor);
    row.RuneLvTxt->Set("Lv " + FormatN(rune.Lv, 0));
    row.RuneDescTxt->Set("탭데미지 x " + base::ToText(row.TapDmg));
    collections::ShowLevelPrice(*row.UpgradeRuneCostTxt, rune.Lv >= collections::kMaxLv,
                                Calculator().RuneUpgradeCost(rune));
}

// With nothing worn, each rune shows its own bonus, as the equipment does: a comparison with a rune that has
// just come off would be stale.
void HeroP::SetRunedmgTxtInfo(Node& equipedTr, Node& unEquipListTr) {
    const auto* worn = equipedTr.ChildCount() > 0 ? equipedTr.Child(0).Get<MyRuneUi>() : nullptr;
    for (const Node* child : unEquipListTr.Children()) {
        const MyRuneUi& row = *child->Get<MyRuneUi>();
        row.RuneDmgTxt->Set(worn ? data::CompareDmg(worn->TapDmg, row.TapDmg) : FormatN(row.TapDmg, 4) + "%");
    }
}

void HeroP::OnClickRuneEquipB(int num) {
    // The old rune comes off before Wear overwrites its position. With rune 2 worn and rune 5
    // clicked, row 2 goes back, the record takes 5, and row 5 moves over.
    if (const int worn = HeroRecord().MyruneListIndex; worn >= 0) SetRuneWorn(worn, false);
    kHeroRuneSlot.Wear(HeroRecord(), Play().MyRuneList[num].idNum, num);
    SetRuneWorn(num, true);
    SetRuneTextInfo(num);
    ArrangeRuneLists();
    RefreshHeroAtk();
    deed::Count(deed::kWearRune);
}

void HeroP::OnClickUnEquipRuneB(int num) {
    kHeroRuneSlot.Clear(HeroRecord());
    // Goes by the clicked position, so the record may be cleared first, unlike in the equipment's
    // Unequip.
    SetRuneWorn(num, false);
    ArrangeRuneLists();
    RefreshHeroAtk();
}

void HeroP::OnClickRuneUpgradeB(int num) {
    RuneData& rune = Play().MyRuneList.at(num);
    if (!UpgradeWorn(rune.Lv, &PlayerData::RunePoint, Calculator().RuneUpgradeCost(rune),
                     SaveKey::RuneDataList))
        return;
    // Renews the row's TapDmg, which the comparisons read next.
    SetRuneTextInfo(num);
    SetRunedmgTxtInfo(*RuneEquipedTr, *RuneEquipableTr);
}

void HeroP::OnClickRemoveRuneB() {
    Ui().trashP->Open(TrashP::ItemListKind::RuneList, static_cast<int>(Play().MyRuneList.size()));
}

void HeroP::RuneOnVelueChanged() {
    // CullRow supplies the component if need be, since SetRuneUi adds none.
    for (MyRuneUi* row : UiRuneList) CullRow(row->node());
}

}  // namespace Quorvel::qox
