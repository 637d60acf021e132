/*
 * Fills the pet panel and carries out its three card actions: buy, equip and upgrade. Opening the
 * panel runs SetPetList, which makes missing cards, refreshes their texts and moves each card to
 * the list that fits its record. The records in petDataList decide everything shown, so an action
 * changes the record first and then redraws from it. Pet, card, table row and field figure share
 * one index.
 */
#include "screens/menus/PetP.h"

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "items/ChestBoxEntity.h"
#include "items/PetSystem.h"
#include "items/QuestSystem.h"
#include "items/SortSystem.h"
#include "screens/Collections.h"

namespace Quorvel::qox {
namespace {

PetData& Record(int num) {
    return Play().petDataList.at(num);
}

int PetCount() {
    return static_cast<int>(Play().petDataList.size());
}

void PutOnField(int num) {
    Node& figure = *Play().PetOriginalPrefabList.at(num);
    // A pet already out is left alone, so reopening the panel does not switch it off and on again.
    if (Play().CurrentPet == &figure && figure.IsActive()) return;
    // Must come before the new figure is switched on, or it would be switched off with the others.
    Play().petSystem->OffAllPet();
    Play().CurrentPet = &figure;
    figure.SetActive(true);
}

}  // namespace

void PetP::SetPetList() {
    // Cards are made once and kept; later calls add only those still lacking. They must exist
    // before the loop, which looks each one up by number.
    if (std::ssize(MypetUiList) < PetCount()) BuildCards();
    for (int num = 0; num < PetCount(); ++num) {
        SetPetTxtInfo(num);
        ApplyCardState(num);
        if (Record(num).IsOwned() && Record(num).IsWorn()) PutOnField(num);
    }
    Play().sortSystem->PetSort();
    // Comes last, since both the card states and the sort can change what the lists hold.
    SetVerticals();
}

void PetP::BuildCards() {
    // Bound with the first batch only, so a later batch does not bind the close button a second
    // time.
    if (MypetUiList.empty()) collections::BindClose(*buttonUIs[Data_Close_Button], *this);
    // Goes on from the cards already there: with 5 cards and 7 pets it makes numbers 5 and 6.
    for (int num = static_cast<int>(MypetUiList.size()); num < PetCount(); ++num) {
        MyPetUi& card = *Instantiate("Prefabs/MyPetUi", *PetUnGetTr).Get<MyPetUi>();
        // The card must be in the list before ButtonAdder, which finds it there by number.
        MypetUiList.push_back(&card);
        card.TapDmg = static_cast<float>(Calculator().HeroPetDmg());
        card.PetImg->sprite = Ui().PetSprites.at(num);
        card.Frame->sprite = Ui().RewardFrames.at(Dravik_Pet::At(num).Grade);
        ButtonAdder(num);
    }
}

void PetP::SetPetTxtInfo(int num) {
    const MyPetUi& card = *MypetUiList.at(num);
    const Dravik_Pet& row = Dravik_Pet::At(num);
    const PetData& pet = Record(num);
    card.PetnameTxt->Set(row.Name_Kor);
    card.PetLvTxt->Set("Lv" + std::to_string(pet.PetLv));
    card.PetDpsTxt->Set("DPS x " + collections::RateText(row.HeroTouchDmgRate, pet.PetLv));
    card.petCoinTxt->Set("");
    const bool isAtCap = pet.PetLv >= collections::kMaxLv;
    collections::ShowLevelPrice(*card.petUpgradeCoinTxt, isAtCap, Calculator().PetLvUpgradeCost(num));
    // Level 7 reads 7>8, while a pet at the cap shows its level alone.
    card.PetUpgradeLvTxt->Set(std::to_string(pet.PetLv) +
                              (isAtCap ? "" : ">" + std::to_string(pet.PetLv + 1LL)));
    card.PetBuyBTxt->Set(std::to_string(pet.Piece) + "/" + std::to_string(row.MergeCount));
    // Only the look changes here; the button can still be pressed, so OnClickBuyB counts the
    // pieces again.
    card.BuyB->GetImage()->sprite = pet.Piece >= row.MergeCount ? card.ReadySpr : card.NotReadySpr;
}

void PetP::ButtonAdder(int num) {
    const MyPetUi& card = *MypetUiList.at(num);
    card.BuyB->onClick.Add(*this, [this, num] { OnClickBuyB(num); });
    card.EquipB->onClick.Add(*this, [this, num] { OnClickEquipB(num); });
    card.UpgradeB->onClick.Add(*this, [this, num] { OnClickUpgradeB(num); });
}

void PetP::ApplyCardState(int num) {
    const MyPetUi& card = *MypetUiList.at(num);
    // Ownership is tested first, so a pet not owned stays in that list even if its record says
    // worn. Only the worn pet gets the upgrade button.
    const auto [list, button] = !Record(num).IsOwned() ? std::pair(PetUnGetTr, card.BuyB)
                                : Record(num).IsWorn() ? std::pair(PetEquipedTr, card.UpgradeB)
                                                       : std::pair(PetEquipableTr, card.EquipB);
    card.node().SetParent(*list);
    collections::ShowOnly(button, {card.BuyB, card.EquipB, card.UpgradeB});
}

void PetP::SetVerticals() {
    collections::Relayout({PetEquipedTr, PetUnGetTr, PetEquipableTr});
}

void PetP::OnClickBuyB(int num) {
    PlayClick();
    Save({SaveKey::PetDataList});
    if (Record(num).Piece < Dravik_Pet::At(num).MergeCount) return ShowNotice("해당 펫조각이 부족합니당");

    Record(num).isBuy = PetData::IsBuy::Y;
    ApplyCardState(num);
    deed::Count(deed::kGetPet);
    SetVerticals();
}

void PetP::OnClickEquipB(int num) {
    PlayClick();
    HeroRecord().MyPet = num;
    // Every record is rewritten, which leaves exactly one pet worn and moves the card of the
    // former one back among the owned.
    for (int each = 0; each < PetCount(); ++each) {
        Record(each).isEquip = each == num ? PetData::IsEquip::Y : PetData::IsEquip::N;
        ApplyCardState(each);
    }
    PutOnField(num);
    deed::Count(deed::kWearPet);
    SetVerticals();
    // Worked out after the records change, so that the total is taken with the new pet worn.
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
    Save({SaveKey::PetDataList, SaveKey::HeroData});
}

void PetP::OnClickUpgradeB(int num) {
    PlayClick();
    // The cap is checked before any points are spent, so a pet at its limit costs nothing.
    if (!collections::IsBelowLimit(Record(num).PetLv)) return;
    if (!collections::TrySpendPoints(&PlayerData::PetPoint, Calculator().PetLvUpgradeCost(num))) return;

    ++Record(num).PetLv;
    SetPetTxtInfo(num);
    deed::Count(deed::kSpend, Calculator().PetLvUpgradeCost(num));
    Play().TotalHeroAtk = Calculator().TotalHeroTapDmg();
    Save({SaveKey::PetDataList});
}

void PetP::OnClickOnPetP() {
    PlayClick();
    PetPanel->SetActive(true);
    // Runs at each opening, so pieces and levels gained while the panel was closed show up.
    SetPetList();
    Ui().chestBoxEntity->ShowPetEntity();
}

void PetP::OnClickOffPetP() {
    PlayClick();
    PetPanel->SetActive(false);
}

}  // namespace Quorvel::qox
