#pragma once

#include "items/ItemRecords.h"
#include "screens/hero/HeroRows.h"

// The dismantle list of the hero's own equipment or runes. The player fills a cart and confirms; the items
// are then gone, and pay nothing. Its rows exist only while it is open, row i for item i.
class TrashP final : public Component {
public:
    enum class ItemListKind { EquipList, RuneList, BuffCardList };

    void Open(ItemListKind kind, int itemCount);
    void SetTrashUi(int PreItemCount);
    void ButtonAdder(int TrashUiListIndex);
    void OnClickAddTrashCartToList(int TrashUiListIndex);
    void OnClickRemoveSelectB();
    void OnClickYesB();
    void OnClickNoB();
    void EquipButtonAdder(int num);
    void RuneButtonAdder(int num);

    Node* TrashPanel = nullptr;
    Node* TrashGridTr = nullptr;
    Node* EmptyUi = nullptr;
    Node* SelectAnnounceUi = nullptr;
    std::vector<MyTrashUi*> TrashUiList;
    std::vector<int> IndexCartList;
    ItemListKind itemlistKind{};

    // Spare: nothing uses these yet.
    std::vector<Node*> tempRuneUiObjList;
    std::vector<RuneData> tempRuneDataList;

private:
    void DismantleEquipment();
    void DismantleRunes();
    void Close();
};
