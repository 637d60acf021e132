/*
 * Ranks the positions of a list by value, then moves the matching nodes among their siblings,
 * leaving the list itself untouched. Damage decides for four of the screens, Piece for
 * mercenaries. Equipment rows go behind their siblings, the others in front.
 */
#include "items/SortSystem.h"

#include "frame/Game.h"
#include "screens/hero/HeroP.h"
#include "screens/hero/MercenaryP.h"
#include "screens/menus/ArtifactP.h"
#include "screens/menus/PetP.h"

namespace Quorvel::qox {
namespace {

// valueOf receives a position, not a row, so the value may come from a parallel list. Equal values
// keep their list order: 5, 9, 5 gives positions 1, 0, 2.
template <class Row, class ValueOf>
std::vector<Node*> Ranked(const std::vector<Row*>& rows, ValueOf valueOf) {
    std::vector<Rank> ranks;
    for (int i = 0; i < std::ssize(rows); ++i) ranks.push_back({i, static_cast<double>(valueOf(i))});
    std::ranges::stable_sort(ranks, std::greater{}, &Rank::Value);
    std::vector<Node*> nodes;
    for (const Rank& rank : ranks) nodes.push_back(&rows[rank.Index]->node());
    return nodes;
}

template <class Row>
std::vector<Node*> RankedByDamage(const std::vector<Row*>& rows) {
    return Ranked(rows, [&](int i) { return rows[i]->TapDmg; });
}

// From the weakest up, which keeps the order also where the rows are spread over several lists.
void MoveToFront(const std::vector<Node*>& rows) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) (*row)->SetSiblingIndex(0);
}

}  // namespace

// Moving the strongest first to the end leaves it ahead of the rows moved after it.
void SortSystem::EquipSort() {
    for (Node* row : RankedByDamage(Ui().heroP->MyEquipmentList)) row->SetAsLastSibling();
}

void SortSystem::RuneSort() {
    MoveToFront(RankedByDamage(Ui().heroP->UiRuneList));
}

void SortSystem::PetSort() {
    MoveToFront(RankedByDamage(Ui().petP->MypetUiList));
}

void SortSystem::ArtifactSort() {
    MoveToFront(RankedByDamage(Ui().artifactP->MyArtifactUiList));
}

// Entry i of MercenaryDataList must belong to row i of MercenaryEntityList.
void SortSystem::MercenarySort() {
    MoveToFront(Ranked(Ui().mercenaryP->MercenaryEntityList,
                       [](int i) { return Play().MercenaryDataList[i].Piece; }));
}

}  // namespace Quorvel::qox
