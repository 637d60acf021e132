#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// Shows a placeholder under the header of each of the hero's equipment lists that is empty.
class EmptyUiSetter final : public Component {
public:
    struct WatchedList {
        Node* bar = nullptr;  // holds the list's header, and grows to hold the placeholder
        Node* list = nullptr;
        Node* placeholder = nullptr;
    };

    void SetEquipEmptyUi();
    void SetEmptyUi(Node& MakeEmptyUitr, Node& CheckUiListTr, Node& EmptyUi);
    void SetRuneEmptyUi() {}
    void SetMercenaryEmptyUi() {}
    void SetPetEmpty() {}

    // The worn and the owned list of each slot.
    std::vector<WatchedList> equipLists;
    Vec2 EmptyUiPos{0, -50};

    // Spare: nothing uses these yet.
    std::vector<WatchedList> runeLists, mercenaryLists, petLists;
};

}  // namespace Quorvel::qox
