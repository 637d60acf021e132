/*
 * Runs the chest panel by passing one kind and one mode to its three payment columns. Show sets
 * the kind, and a tab then makes each column offer its single or repeated chest. Until SetEntity
 * has run, Show still sets the kind and pictures but offers nothing.
 */
#include "items/ChestBoxEntity.h"

#include "ui/SelectButtonChangerUiComponent.h"

namespace Quorvel::qox {

void ChestBoxEntity::SetEntity() {
    chestBoxEntity = this;
    OneGetB->onClick.Add(*this, [this] { OnClickOneGetB(); });
    ThreeGetB->onClick.Add(*this, [this] { OnClickThreeGetB(); });
    // Offers the single chest of the kind already set: Equip by default, or that of an earlier
    // Show.
    for (ChestPayment* payment : Payments()) payment->SetComponent();
    UnavailableNote->SetActive(false);
    for (Node* part : OfferParts) part->SetActive(true);
}

void ChestBoxEntity::Show(ChestKind kind) {
    SetItemKind(static_cast<int>(kind));
    SubTxt->Set(InfoOf(kind).subtitle);
    MyPointIcon->sprite = NeedPointIcon->sprite = Ui().GoodsSprites[InfoOf(kind).pointPicture];
    node().SetActive(true);
    // Must follow SetItemKind, since each column builds its chest key from itemKind.
    if (IsAvailable()) SelectTab(*OneGetB, &ChestPayment::ButtonAddClickOne);
}

void ChestBoxEntity::SetItemKind(int itemKindNum) {
    // The number is not checked here; one outside 0 to 4 throws later, in InfoOf.
    for (ChestPayment* payment : Payments()) payment->itemKind = static_cast<ChestKind>(itemKindNum);
}

void ChestBoxEntity::OnClickOneGetB() {
    PlayClick();
    SelectTab(*OneGetB, &ChestPayment::ButtonAddClickOne);
}

void ChestBoxEntity::OnClickThreeGetB() {
    PlayClick();
    SelectTab(*ThreeGetB, &ChestPayment::ButtonAddClickThree);
}

std::array<ChestPayment*, 3> ChestBoxEntity::Payments() const {
    return {freeTimeComponent, pointGetComponent, cashGetComponent};
}

void ChestBoxEntity::SelectTab(Button& tab, void (ChestPayment::*offer)()) {
    selectButtonChangerUiComponent->SetButtonsImgs(*tab.GetImage());
    for (ChestPayment* payment : Payments()) (payment->*offer)();
}

}  // namespace Quorvel::qox
