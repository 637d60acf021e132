/*
 * Sizes each watched list's bar to its content, lending the bar a placeholder while the list shows
 * no row and parking that placeholder under PushTr otherwise.
 */
#include "screens/hero/EmptyUiSetter.h"

#include <algorithm>

#include "frame/Game.h"

namespace Quorvel::qox {

namespace {

constexpr float kBarHeight = 100;
constexpr float kBarHeightWithPlaceholder = 463;

}  // namespace

void EmptyUiSetter::SetEquipEmptyUi() {
    for (const WatchedList& watched : equipLists)
        SetEmptyUi(*watched.bar, *watched.list, *watched.placeholder);
}

void EmptyUiSetter::SetEmptyUi(Node& MakeEmptyUitr, Node& CheckUiListTr, Node& EmptyUi) {
    // Hidden rows do not count, so a list that holds nothing but unbought items is empty.
    const bool isEmpty = std::ranges::none_of(CheckUiListTr.Children(), &Node::IsActive);
    MakeEmptyUitr.SetHeight(isEmpty ? kBarHeightWithPlaceholder : kBarHeight);
    EmptyUi.SetParent(isEmpty ? MakeEmptyUitr : *Ui().PushTr);
    EmptyUi.SetActive(isEmpty);
    EmptyUi.EditBox().offset = EmptyUiPos;
}

}  // namespace Quorvel::qox
