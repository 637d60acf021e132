/*
 * Shows the artifacts as cards in an owned and an unowned list, and handles obtaining, levelling
 * and inspecting them. Opening the panel builds the cards that are missing and redraws the rest
 * from the saved records. A click changes the record first and then redraws the card from it.
 * Obtaining or levelling ends in a recalculation of the mercenaries, so that their figures follow
 * the artifacts.
 */
#include "screens/menus/ArtifactP.h"

#include <algorithm>

#include "battle/CalculatorSystem.h"
#include "battle/MercenarySystem.h"
#include "frame/Game.h"
#include "screens/Collections.h"
#include "screens/hero/HeroP.h"

namespace Lunmere::qox {
namespace {

// Returns the live record, so writing through it changes the saved list's entry. A number outside
// the list throws.
ArtifactData& Record(int num) {
    return Play().MyArtifactDataList.at(num);
}

int ArtifactCount() {
    return static_cast<int>(Play().MyArtifactDataList.size());
}

void RecalculateMercenaries() {
    const std::vector<MercenaryData>& mercenaries = Play().MercenaryDataList;
    for (int num = 0; num < std::ssize(mercenaries); ++num) {
        // Mercenaries that are not placed are passed over. The cached total is renewed after the
        // loop, once the placed ones are up to date.
        if (mercenaries[num].IsPlaced()) Play().MercenarySystem->ReCalculateMercenaryStatus(num);
    }
    Calculator().CacheAllMercenaryDps = Calculator().GetAllMercenaryAtk();
}

}  // namespace

void ArtifactP::SetArtifactList() {
    if (std::ssize(MyArtifactUiList) < ArtifactCount()) BuildCards();
    for (int num = 0; num < ArtifactCount(); ++num) RefreshCard(num);
    SetVerticals();
}

void ArtifactP::BuildCards() {
    // An empty list marks the first build, so the close button is bound once, even if cards are
    // added later.
    if (MyArtifactUiList.empty()) collections::BindClose(*buttonUIs[Data_Close_Button], *this);
    for (int num = static_cast<int>(MyArtifactUiList.size()); num < ArtifactCount(); ++num) {
        const Dravik_Artifact& row = Dravik_Artifact::At(num);
        MyArtifactUi& card = *Instantiate("Prefabs/MyArtifactUi", *UnGetArtifactTr).Get<MyArtifactUi>();
        // The card must be in the list before ButtonAdder runs, which looks it up there by number.
        MyArtifactUiList.push_back(&card);
        card.ArtifactImg->sprite = Ui().ArtifactSprites.at(num);
        card.AbleFrame = Ui().RewardFrames.at(row.Grade);
        // The cast makes the whole expression run in double, so the division keeps its fraction.
        card.TapDmg = static_cast<double>(Record(num).Lv) * row.HeroTapDmgRate / CalculatorSystem::rate;
        card.SetComponent();
        ButtonAdder(num);
    }
}

void ArtifactP::RefreshCard(int num) {
    MyArtifactUi& card = *MyArtifactUiList.at(num);
    const bool isOwned = Record(num).IsOwned();
    // Cards are created in the unowned list, and this line moves an owned one across. Whoever
    // calls this has to lay out both lists afterwards.
    card.node().SetParent(isOwned ? *GetArtifactTr : *UnGetArtifactTr);
    card.isGet = isOwned ? MyArtifactUi::IsGet::Y : MyArtifactUi::IsGet::N;
    card.SetArtifactImg(num);
    card.SetButtons(num);
    SetArtifactTxtInfo(num);
}

void ArtifactP::SetVerticals() {
    collections::Relayout({GetArtifactTr, UnGetArtifactTr});
}

void ArtifactP::SetArtifactTxtInfo(int num) {
    const MyArtifactUi& card = *MyArtifactUiList.at(num);
    const Dravik_Artifact& row = Dravik_Artifact::At(num);
    card.ArtifactnameTxt->Set(row.Name_Kor);
    card.ArtifactLvTxt->Set("Lv." + FormatN(Record(num).Lv, 0));
    card.ArtifactDpsTxt->Set("총 용병DPSx " + collections::RateText(row.MDpsRate, Record(num).Lv));
    collections::ShowLevelPrice(*card.UpgradeBTxt, Record(num).Lv >= collections::kMaxLv,
                                Calculator().ArtifactLvUpgradeCost(num));
}

void ArtifactP::ButtonAdder(int num) {
    const MyArtifactUi& card = *MyArtifactUiList.at(num);
    // The number is captured by value, as the handler outlives this call.
    card.UpgradeB->onClick.Add(*this, [this, num] { OnClickUpgradeArtifactB(num); });
    card.GetArtifactB->onClick.Add(*this, [this, num] { OnClickGetArtifactB(num); });
    card.InfoB->onClick.Add(*this, [this, num] { OnClickArtifact(num); });
}

void ArtifactP::OnClickGetArtifactB(int artifactIndex) {
    PlayClick();
    // The mark has to be set before the card is refreshed, because the refresh chooses the list by
    // ownership.
    Record(artifactIndex).isGet = ArtifactData::IsGet::Y;
    RefreshCard(artifactIndex);
    SetVerticals();
    Save({SaveKey::ArtifactDataList});
    RecalculateMercenaries();
}

void ArtifactP::OnClickUpgradeArtifactB(int artifactIndex) {
    PlayClick();
    // Checked before the price, so that an artifact at its limit costs no points.
    if (!collections::IsBelowLimit(Record(artifactIndex).Lv)) return;
    const double cost = Calculator().ArtifactLvUpgradeCost(artifactIndex);
    // The member pointer names the balance to pay from. If the payment fails, the level and the
    // card's text stay as they are.
    if (collections::TrySpendPoints(&PlayerData::ArtifactPoint, cost)) {
        ++Record(artifactIndex).Lv;
        SetArtifactTxtInfo(artifactIndex);
        Save({SaveKey::ArtifactDataList});
    }
    RecalculateMercenaries();
}

void ArtifactP::OnClickArtifact(int artifactNum) {
    PlayClick();
    const Dravik_Artifact& row = Dravik_Artifact::At(artifactNum);
    artifactInfoP->node().SetActive(true);
    artifactInfoP->ArtifactNameTxt->Set(row.Name_Kor);
    artifactInfoP->CoinTxt->Set("MCoin +" + std::to_string(row.MercenaryGetCoinDpsRate));
    artifactInfoP->DpsTxt->Set("MDPS +" + std::to_string(row.MDpsRate));
    // The picture is borrowed from the card, so the cards must have been built by now.
    artifactInfoP->ArtifactImg->sprite = MyArtifactUiList.at(artifactNum)->ArtifactImg->sprite;
    // Counted as on the card, to the row's own number of pieces.
    const int pieces = std::clamp(Record(artifactNum).Piece, 0, row.MergeCount);
    // With 13 pieces and a merge count of 10 this reads "10 / 10".
    artifactInfoP->PieceTxt->Set(std::to_string(pieces) + " / " + std::to_string(row.MergeCount));
}

void ArtifactP::OnClickOnArtifactP() {
    PlayClick();
    ArtifactPanel->SetActive(true);
    // Runs at each opening, so changes made to the records while the panel was closed show up.
    SetArtifactList();
    Ui().heroP->SetArtifacImgInfo();
}

void ArtifactP::OnClickOffArtifactP() {
    PlayClick();
    ArtifactPanel->SetActive(false);
}

}  // namespace Lunmere::qox
