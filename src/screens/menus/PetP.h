#pragma once

#include "screens/menus/MyPetUi.h"
#include "ui/UILinkBase.h"

namespace Quorvel::qox {

// The pet panel: a card for every pet, grouped into worn, owned and not yet owned. Card n is pet n.
class PetP final : public UILinkBase {
public:
    UI_LINK_ENUM(GetEnumButton, EButton, Data_Close_Button);

    // Also puts the worn pet on the field.
    void SetPetList();
    void SetPetTxtInfo(int num);
    void ButtonAdder(int num);

    void OnClickBuyB(int num);
    void OnClickEquipB(int num);
    void OnClickUpgradeB(int num);
    // Shows the pet chest as well.
    void OnClickOnPetP();
    void OnClickOffPetP();
    void OnVelueChanged(Vec2 /*pos*/) {}

    std::vector<MyPetUi*> MypetUiList;
    Node* PetEquipedTr = nullptr;
    Node* PetEquipableTr = nullptr;
    Node* PetUnGetTr = nullptr;
    Node* PetPanel = nullptr;
    Node* MainPetBNewIcon = nullptr;

private:
    void BuildCards();
    void ApplyCardState(int num);
    void SetVerticals();
};

}  // namespace Quorvel::qox
