/*
 * Runs one draw panel for whichever ChestKind it was built with: kind_ selects the box positions,
 * the points balance and the draw. A paid box takes its price first, and only a successful payment
 * leads to the draw, the goods refresh and the marker check. The free box goes straight to the
 * draw.
 */
#include "items/Roulettes.h"

#include "items/ChestPayments.h"
#include "items/ItemSystem.h"

namespace Quorvel::qox {
namespace {

// Positions in Dravik_ChestBox. A paid box has its price at the same position of Dravik_ItemBox.
struct Boxes {
    int free;
    int a;
    int s;
};

Boxes BoxesOf(ChestKind kind) {
    const auto [free, a, s] = data::kChestWords[static_cast<std::size_t>(kind)].rouletteBoxes;
    return {free, a, s};
}

double PriceOf(int boxNum) {
    return Dravik_ItemBox::At(boxNum).ItemPriceMin;
}

}  // namespace

void Roulette::SetPrices() {
    AGradePriceTxt->Set(ChangeMoney(PriceOf(BoxesOf(kind_).a)));
    SGradePriceTxt->Set(ChangeMoney(PriceOf(BoxesOf(kind_).s)));
}

void Roulette::OnClickFreeBox() {
    Draw(BoxesOf(kind_).free);
    if (kind_ != ChestKind::Rune) FreeBoxNewIcon->SetActive(false);
}

void Roulette::OnClickABox() {
    Buy(BoxesOf(kind_).a, *ABoxNewIcon);
}

void Roulette::OnClickSBox() {
    Buy(BoxesOf(kind_).s, *SBoxNewIcon);
}

void Roulette::LateUpdate() {
    PointTxt->Set(ChangeMoney(Player().*InfoOf(kind_).points));
}

void Roulette::HideUnaffordableMarkers() {
    HideIfUnaffordable(BoxesOf(kind_).a, *ABoxNewIcon);
    HideIfUnaffordable(BoxesOf(kind_).s, *SBoxNewIcon);
}

// Mercenaries have a draw of their own; the other kinds share ItemSystem::Draw.
void Roulette::Draw(int boxNum) const {
    ItemSystem& items = *Play().itemSystem;
    kind_ == ChestKind::Mercenary ? items.MercenaryUIRulletB(boxNum) : items.Draw(kind_, boxNum);
}

void Roulette::Buy(int boxNum, Node& marker) {
    if (!PayPoints(kind_, PriceOf(boxNum))) return;
    Draw(boxNum);
    RefreshGoods();
    // Both rune boxes are checked because they spend one balance: buying A can leave too little
    // for S.
    kind_ == ChestKind::Rune ? HideUnaffordableMarkers() : HideIfUnaffordable(boxNum, marker);
}

// Points equal to the price keep the marker. This only hides; it does not show a marker again.
void Roulette::HideIfUnaffordable(int boxNum, Node& marker) const {
    if (Player().*InfoOf(kind_).points < PriceOf(boxNum)) marker.SetActive(false);
}

}  // namespace Quorvel::qox
