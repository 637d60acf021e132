/*
 * Runs the mercenary roster: hiring, levelling, fielding, and the siege weapon's panel. Rows are
 * built once, and MercenaryEntityList keeps the same index as MercenaryDataList, so one number
 * finds both the record and its row. A click handler checks first, then changes the record, passes
 * the change to MercenarySystem, redraws the texts and saves. SetMercenaryUIList must have built
 * the rows before the other methods reach for them. The gear popup also calls in, to level a
 * mercenary or refresh its row.
 */
#include "screens/hero/MercenaryP.h"

#include "battle/CalculatorSystem.h"
#include "battle/MercenaryEntity.h"
#include "battle/MercenarySystem.h"
#include "frame/Game.h"
#include "items/QuestSystem.h"
#include "screens/Collections.h"
#include "screens/hero/MercenaryItemInfoP.h"
#include "ui/Kit.h"

namespace Quorvel::qox {
namespace {

MercenaryData& Record(int num) {
    return Play().MercenaryDataList.at(num);
}

int MercenaryCount() {
    return static_cast<int>(Play().MercenaryDataList.size());
}

// Holding exactly MergeCount pieces is enough; a hired mercenary never qualifies, however many
// pieces it has.
bool CanHire(int num) {
    return !Record(num).IsHired() && Record(num).Piece >= Dravik_Mercenary::At(num).MergeCount;
}

std::string DpsText(int num) {
    return "Dps " + ChangeMoney(Calculator().TotalMercenaryAtk(num));
}

void RefreshNameTag(int num) {
    FieldMercenary(num).mercenaryNameComponent->SetMercenaryInfo(num);
}

}  // namespace

// Missing rows are built first, because the tab and the loop below walk the row list. The roster
// opens on the hired tab.
void MercenaryP::SetMercenaryUIList() {
    if (std::ssize(MercenaryEntityList) < MercenaryCount()) BuildRows();
    OnClickEquipListB();
    for (int num = 0; num < MercenaryCount(); ++num) {
        MyMercenaryEntity& row = *MercenaryEntityList[num];
        row.SetMercenaryPieceCount();
        row.statusComponent->SetStatus(Dravik_Mercenary::At(num).Name_Kor, Record(num).Lv, DpsText(num));
        row.SetUpgradeCosts();
        SetMercenaryButtonState(num);
        // Each hireable row is moved to the very top, so the highest number ends up first: with 2
        // and 5 hireable, 5 stands above 2. Only the display order changes, not the index in
        // MercenaryEntityList.
        SetMoveTopMergeableMercenary(num);
    }
    SetSiegeWeaponinfoTxt();
}

// The tab and close buttons are bound only while the list is empty, so a later call cannot bind
// them twice. The loop then adds just the rows that are lacking: with 8 rows and 10 records, it
// builds 8 and 9.
void MercenaryP::BuildRows() {
    if (MercenaryEntityList.empty()) {
        EquipListB->onClick.Add(*this, [this] { OnClickEquipListB(); });
        NotEquipListB->onClick.Add(*this, [this] { OnClickUnEquipListB(); });
        collections::BindClose(*buttonUIs[Data_Close_Button], *this);
    }
    for (int num = static_cast<int>(MercenaryEntityList.size()); num < MercenaryCount(); ++num) {
        auto& row = *Instantiate("Prefabs/MyMercenary", *EquipMercenaryTr).Get<MyMercenaryEntity>();
        MercenaryEntityList.push_back(&row);
        row.MercenaryNum = num;
        row.ButtonAdder();
        row.TapDmg = static_cast<float>(Calculator().MercenaryDpsDmg(num));
        row.gradeFrameComponent->GetGradeNum();
        row.gradeFrameComponent->SetFrame();
        row.gradeFrameComponent->SetItemImg(Ui().MercenarySprites.at(num));
    }
}

void MercenaryP::OnClickEquipListB() {
    ShowTab(true);
}

void MercenaryP::OnClickUnEquipListB() {
    ShowTab(false);
}

void MercenaryP::ShowTab(bool hired) {
    // Each tab starts at its top, but a hire leaves the list where it stands.
    const Sprite selected = kit::TabSprite(true);
    // The sprite on the tab's button tells whether that tab was already open, so it must be read
    // before the next lines replace it.
    if ((hired ? EquipListB : NotEquipListB)->GetImage()->sprite != selected)
        MercenaryScrollView->SetOffset(0);
    EquipListB->GetImage()->sprite = kit::TabSprite(hired);
    NotEquipListB->GetImage()->sprite = kit::TabSprite(!hired);
    EquipListTxt->Set(hired ? "전투 참여 용병" : "모집중 용병");

    // Every row is counted, hidden or not, since the tab captions and both notes need totals for
    // the whole roster. With 3 hired out of 12, the captions get 3 and 9.
    int hiredCount = 0;
    for (MyMercenaryEntity* row : MercenaryEntityList) {
        const bool isHired = Record(row->MercenaryNum).IsHired();
        row->node().SetActive(isHired == hired);
        hiredCount += isHired;
    }
    NoneHiredNote->SetActive(hired && hiredCount == 0);
    AllHiredNote->SetActive(!hired && hiredCount == MercenaryCount());
    SetMercenaryCountTxtInfo(std::to_string(hiredCount), std::to_string(MercenaryCount() - hiredCount));
    SetVerticals();
}

void MercenaryP::SetMercenaryCountTxtInfo(const std::string& Getstring, const std::string& ungetString) {
    UnGetMercenaryTxt->Set("모집중 용병 (" + ungetString + "/" + std::to_string(MercenaryCount()) + ")");
    GetMercenaryTxt->Set("전투 참여 용병(" + Getstring + ")");
}

// Rewrites the texts and prices of one row. The state of its buttons is left to
// SetMercenaryButtonState and Deploy.
void MercenaryP::SetMercenaryInfoTxt(int num) {
    MyMercenaryEntity& row = *MercenaryEntityList.at(num);
    row.SetMercenaryPieceCount();
    row.statusComponent->NameTxt->Set(Dravik_Mercenary::At(num).Name_Kor);
    row.statusComponent->LvTxt->Set("Lv. " + std::to_string(Record(num).Lv));
    row.statusComponent->DescTxt->Set(DpsText(num));
    row.SetUpgradeCosts();
}

// Hired is tested first, as CanHire is false for a hired mercenary too and would otherwise lead to
// the state for lacking pieces.
void MercenaryP::SetMercenaryButtonState(int num) {
    MyMercenaryEntity& row = *MercenaryEntityList.at(num);
    if (Record(num).IsHired()) {
        row.SetEquipState();
    } else if (CanHire(num)) {
        row.SetCanBuyState();
    } else {
        row.SetCantBuyState();
    }
}

void MercenaryP::SetMoveTopMergeableMercenary(int mercenaryIndex) {
    if (CanHire(mercenaryIndex)) MercenaryEntityList.at(mercenaryIndex)->node().SetSiblingIndex(0);
    SetVerticals();
}

void MercenaryP::SetMercenaryHide(int mercenaryIndexNum) {
    MercenaryEntityList.at(mercenaryIndexNum)->node().SetActive(Record(mercenaryIndexNum).Piece > 0);
}

void MercenaryP::MercenaryUiButtonChanger(Node& OnObj, int num) {
    MercenaryEntityList.at(num)->BuyB->node().SetActive(false);
    OnObj.SetActive(true);
}

// Needed after rows are shown, hidden or moved, so that the list closes up around them.
void MercenaryP::SetVerticals() {
    collections::Relayout({EquipMercenaryTr});
}

void MercenaryP::OnClickMercenaryBuyB(int num) {
    PlayClick();
    MercenaryData& mercenary = Record(num);
    if (mercenary.IsHired()) return;
    if (!CanHire(num)) return ShowNotice("조각이 부족합니다");

    // The pieces and the hired mark are set before Deploy, because Deploy is what saves the list;
    // a change made after it would miss that save.
    mercenary.Piece -= Dravik_Mercenary::At(num).MergeCount;
    mercenary.isBuy = MercenaryData::IsBuy::Y;
    MercenaryEntityList.at(num)->NewIcon->SetActive(false);
    Deploy(num);
    deed::Count(deed::kHire);
    SetMercenaryInfoTxt(num);
    SetSiegeWeaponinfoTxt();
    // Filters the recruiting tab again, so the newly hired row leaves it while the player stays on
    // that tab.
    OnClickUnEquipListB();
}

// Both prices are read before the level rises, so the player pays the price that was on show.
void MercenaryP::OnClickMercenaryUpgradeB(int num) {
    PlayClick();
    const double gold = Calculator().MercenaryLvUpgradeCost(num);
    const double points = Calculator().MercenaryLvUpPointCost(num);
    if (!collections::IsBelowLimit(Record(num).Lv) || !collections::HasGold(gold)) return;
    // Points are taken by the test itself, so it comes last: a failed check after it would cost
    // points without giving a level.
    if (!collections::TrySpendPoints(&PlayerData::MercenaryPoint, points)) return;

    Player().Gold -= gold;
    ++Record(num).Lv;
    // The battle status is recalculated from the new level before the row, the siege panel and the
    // name tag are redrawn.
    Play().MercenarySystem->ReCalculateMercenaryStatus(num);
    SetMercenaryInfoTxt(num);
    SetSiegeWeaponinfoTxt();
    RefreshNameTag(num);
    RefreshGoods();
    Save({SaveKey::MercenaryDataList, SaveKey::PlayerData});
}

void MercenaryP::OnClickMercenaryEquipB(int num) {
    PlayClick();
    Deploy(num);
    SetVerticals();
}

// Shared by hiring and by the equip button. The record is marked first, then the figure is put on
// the field, and the status is recalculated once both are done.
void MercenaryP::Deploy(int num) {
    Record(num).isEquip = MercenaryData::IsEquip::Y;
    MercenaryEntityList.at(num)->SetEquipState();
    Play().MercenarySystem->MercenaryOn(num);
    RefreshNameTag(num);
    deed::Count(deed::kDeploy);
    Play().MercenarySystem->ReCalculateMercenaryStatus(num);
    Save({SaveKey::MercenaryDataList});
}

// Takes the mercenary off the field but leaves it hired, so its row stays on the hired tab.
void MercenaryP::OnClickMercenaryUnEquipB(int num) {
    PlayClick();
    Record(num).isEquip = MercenaryData::IsEquip::N;
    Play().MercenarySystem->MercenaryOff(num);
    SetVerticals();
    Play().MercenarySystem->ReCalculateMercenaryStatus(num);
    Save({SaveKey::MercenaryDataList});
}

void MercenaryP::OnClickMercenarySkillUpgradeB(int /*num*/) {
    PlayClick();
}

void MercenaryP::SetSiegeWeaponinfoTxt() {
    const CalculatorSystem& calculator = Calculator();
    const int lv = SiegeRecord().Lv;
    SigeWeaponNameTxt->Set("용병슬롯");
    SiegeWeaponDpsTxt->Set("Dps." + ChangeMoney(calculator.MercenarySiegeWeaponDpsDmg()));
    SiegeWeaponCoinTxt->Set("");
    SiegeWeaponSlotInfoTxt->Set("용병슬롯 " + std::to_string(calculator.MaxMercenaryEquipSlot()) + "개 오픈");
    // At the cap there is no next level to announce, so the arrow part is dropped; below it, level
    // 7 reads Lv.7>8.
    const bool isAtCap = lv >= collections::kMaxSiegeLv;
    SiegeWeaponButtonLvInfoTxt->Set("Lv." + std::to_string(lv) +
                                    (isAtCap ? "" : ">" + std::to_string(lv + 1LL)));
    collections::ShowLevelPrice(*SiegeWeaponLvUpNeedCoinTxt, isAtCap, calculator.SiegeWeaponLvUpgradeCost());
}

void MercenaryP::OnClickUpgradeSiegeWeapon() {
    const double cost = Calculator().SiegeWeaponLvUpgradeCost();
    // The siege weapon has its own level limit. Both tests come before the first change, so a
    // refused click leaves gold and level alone.
    if (!collections::IsBelowLimit(SiegeRecord().Lv, collections::kMaxSiegeLv) || !collections::HasGold(cost))
        return;

    Calculator().GoldDown(cost);
    ++SiegeRecord().Lv;
    const double nextCost = Calculator().SiegeWeaponLvUpgradeCost();
    deed::Count(deed::kSpend, nextCost);
    deed::Count(deed::kSpendGold, base::ClampToInt(nextCost));
    SetSiegeWeaponinfoTxt();
    RefreshGoods();
    Save({SaveKey::SiegeWeaponData, SaveKey::PlayerData});
    // Runs as a routine, so the recalculation may go on after this handler has returned.
    StartRoutine(Play().MercenarySystem->RecalculateMercenarybySec());
}

void MercenaryP::OnClickMercenaryInventory(int num) {
    Ui().mercenaryItemInfoP->Open(num);
}

// Draws with the same code as the popup's slots, so both show an item alike.
void MercenaryP::SetEquipInfo(const std::string& key, ItemInfoComponent& component) {
    component.Show(MercenaryEquipIcon::ItemKind::equipment, key);
}

void MercenaryP::SetEquipRuneInfo(const std::string& key, ItemInfoComponent& component) {
    component.Show(MercenaryEquipIcon::ItemKind::rune, key);
}

}  // namespace Quorvel::qox
