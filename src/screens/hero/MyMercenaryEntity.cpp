/*
 * Draws one roster row from the mercenary's saved record and its design row, and passes the row's
 * clicks on to the mercenary panel. MercenaryNum is the key to both tables, so it has to be set
 * before the grade, the pieces or the costs are drawn.
 */
#include "screens/hero/MyMercenaryEntity.h"

#include "battle/CalculatorSystem.h"
#include "frame/Game.h"
#include "screens/Collections.h"
#include "screens/hero/MercenaryP.h"

void StatusComponent::SetStatus(std::string_view name, int lv, std::string_view desc) {
    NameTxt->Set(name);
    DescTxt->Set(desc);
    LvTxt->Set("Lv." + FormatN(lv, 0));
}

void GradeFrameComponent::GetGradeNum() {
    // The number comes from the row above, so this component must already sit under its row.
    // SetFrame picks its sprite by the grade stored here and has to run afterwards.
    ItemGrade = Dravik_Mercenary::At(node().GetInParents<MyMercenaryEntity>()->MercenaryNum).Grade;
}

void MyMercenaryEntity::ButtonAdder() {
    // Pressed too early, the hire says what is missing.
    for (Button* hire : {BuyB, NotYetB}) {
        // MercenaryNum is read at the click, not when the handler is added.
        hire->onClick.Add(*this, [this] { Ui().mercenaryP->OnClickMercenaryBuyB(MercenaryNum); });
    }
    EquipItemB->onClick.Add(*this, [this] { Ui().mercenaryP->OnClickMercenaryInventory(MercenaryNum); });
}

void MyMercenaryEntity::SetMercenaryPieceCount() {
    BuyBTxt->Set("용병 조각 합성\n");
    SetSlider(Play().MercenaryDataList.at(MercenaryNum).Piece, Dravik_Mercenary::At(MercenaryNum).MergeCount);
}

void MyMercenaryEntity::SetUpgradeCosts() {
    collections::ShowLevelPrice(*UpgradeCoinTxt, *upgradePointTxt,
                                Play().MercenaryDataList.at(MercenaryNum).Lv >= collections::kMaxLv,
                                Calculator().MercenaryLvUpgradeCost(MercenaryNum),
                                Calculator().MercenaryLvUpPointCost(MercenaryNum));
}

void MyMercenaryEntity::SetSlider(float currentPiece, float MaxPiece) {
    MercenaryPieceSlider->SetRange(0, MaxPiece);
    MercenaryPieceSlider->SetValue(currentPiece);
    MercenaryPieceTxt->Set(base::ToText(currentPiece) + "/" + base::ToText(MaxPiece));
}

void MyMercenaryEntity::ShowOnly(const Button& shown) {
    collections::ShowOnly(&shown, {EquipItemB, NotYetB, BuyB});
    // Addresses are compared, not contents: the prices show beside EquipItemB and are hidden while
    // BuyB or NotYetB is up.
    UpgradeCosts->SetActive(&shown == EquipItemB);
}
