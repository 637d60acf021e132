/*
 * Declares one panel type that holds the behaviour, and five final classes that give it their
 * ChestKind and pass their own method names on to it. The kind is fixed at construction, and
 * prices, balance and draw follow from it.
 */
#pragma once

#include "items/ChestKind.h"

namespace Quorvel::qox {

// A small draw panel with a free box that has no limit, and an A and an S box that cost points.
class Roulette : public Component {
public:
    ChestKind Kind() const { return kind_; }

    void SetPrices();
    void OnClickFreeBox();
    void OnClickABox();
    void OnClickSBox();

    // Rewrites the balance on every call, so points spent or won elsewhere show up without a
    // notice. PointTxt must be set before the first call.
    void LateUpdate() override;

    Node* FreeBoxNewIcon = nullptr;
    Node* ABoxNewIcon = nullptr;
    Node* SBoxNewIcon = nullptr;
    Text* PointTxt = nullptr;
    Text* AGradePriceTxt = nullptr;
    Text* SGradePriceTxt = nullptr;

    // Spare: nothing uses these yet.
    Node *FreeBox{}, *ABox{}, *SBox{};
    Text *FreeTimeLeftTxt{}, *AGradeNeedPointTxt{}, *SGradeNeedPointTxt{};
    Button* Btn = nullptr;

protected:
    // Protected, so that a panel exists only through a subclass that names its kind.
    explicit Roulette(ChestKind kind) : kind_(kind) {}

    void HideUnaffordableMarkers();

private:
    void Draw(int boxNum) const;
    void Buy(int boxNum, Node& marker);
    void HideIfUnaffordable(int boxNum, Node& marker) const;

    ChestKind kind_;
};

class RulletArtifactInfo final : public Roulette {
public:
    RulletArtifactInfo() : Roulette(ChestKind::Artifact) {}
    void SetArtifactRulletInfo() { SetPrices(); }
};

class RulletEquipInfo final : public Roulette {
public:
    RulletEquipInfo() : Roulette(ChestKind::Equip) {}
    void SetEquipRulletInfo() { SetPrices(); }
};

// Despite its name, SetMercenaryRulletInfo sets the pet prices here, since the kind is Pet.
class RulletPetInfo final : public Roulette {
public:
    RulletPetInfo() : Roulette(ChestKind::Pet) {}
    void SetMercenaryRulletInfo() { SetPrices(); }
};

// The one panel that lets outside code ask for the marker check, through NewIconSet.
class RulletRuneInfo final : public Roulette {
public:
    RulletRuneInfo() : Roulette(ChestKind::Rune) {}
    void SetRuneRulletInfo() { SetPrices(); }
    void NewIconSet() { HideUnaffordableMarkers(); }
};

class MercenaryRulletInfo final : public Roulette {
public:
    MercenaryRulletInfo() : Roulette(ChestKind::Mercenary) {}
    void SetMercenaryRulletInfo() { SetPrices(); }
    void SetABox(int boxNum) { Dravik_ItemBox::Find(boxNum); }
};

}  // namespace Quorvel::qox
