#pragma once

#include "items/ChestPayments.h"

class SelectButtonChangerUiComponent;

namespace Quorvel::qox {

// The chest panel: one kind of chest at a time, with its three ways to pay side by side. It may be opened
// at any time, but says that it is unavailable until SetEntity has run, which needs the server's time.
class ChestBoxEntity final : public Component {
public:
    void SetEntity();
    bool IsAvailable() const { return chestBoxEntity != nullptr; }

    void Show(ChestKind kind);
    void ShowEquipEntity() { Show(ChestKind::Equip); }
    void ShowRuneEntity() { Show(ChestKind::Rune); }
    void ShowMercenaryEntity() { Show(ChestKind::Mercenary); }
    void ShowPetEntity() { Show(ChestKind::Pet); }
    void ShowArtifactEntity() { Show(ChestKind::Artifact); }
    void SetItemKind(int itemKindNum);

    void OnClickOneGetB();
    void OnClickThreeGetB();

    ChestBoxEntity* chestBoxEntity = nullptr;  // null until SetEntity
    SelectButtonChangerUiComponent* selectButtonChangerUiComponent = nullptr;
    FreeTimeComponent* freeTimeComponent = nullptr;
    CashGetComponent* cashGetComponent = nullptr;
    PointGetComponent* pointGetComponent = nullptr;
    Button* OneGetB = nullptr;
    Button* ThreeGetB = nullptr;
    Image* MyPointIcon = nullptr;
    Image* NeedPointIcon = nullptr;
    Text* PointTxt = nullptr;
    Text* SubTxt = nullptr;
    Node* UnavailableNote = nullptr;
    // Hidden while the note is shown.
    std::vector<Node*> OfferParts;

private:
    std::array<ChestPayment*, 3> Payments() const;
    void SelectTab(Button& tab, void (ChestPayment::*offer)());
};

}  // namespace Quorvel::qox
