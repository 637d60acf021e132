#pragma once

#include "frame/Fwd.h"
#include "screens/hero/UpgradeButtonComponent.h"

// The texts of one roster row.
class StatusComponent final : public Component {
public:
    void SetStatus(std::string_view name, int lv, std::string_view desc);

    Text* NameTxt = nullptr;
    Text* DescTxt = nullptr;
    Text* LvTxt = nullptr;
};

// A portrait in the frame of its grade, on a roster row.
class GradeFrameComponent final : public Component {
public:
    void GetGradeNum();
    void SetFrame() { Frame->sprite = FrameSprites.at(ItemGrade); }
    void SetItemImg(Sprite picture) { ItemImg->sprite = picture; }

    int ItemGrade = 0;
    Image* Frame = nullptr;
    Image* ItemImg = nullptr;
    std::vector<Sprite> FrameSprites;  // by grade

    // Spare: nothing uses these yet.
    std::vector<Sprite> ItemSprites;
};

// One row of the roster. It shows exactly one of its three buttons.
class MyMercenaryEntity final : public Component {
public:
    void ButtonAdder();
    void SetMercenaryPieceCount();
    void SetUpgradeCosts();
    void SetSlider(float currentPiece, float MaxPiece);
    void SetCantBuyState() { ShowOnly(*NotYetB); }
    void SetCanBuyState() { ShowOnly(*BuyB); }
    void SetEquipState() { ShowOnly(*EquipItemB); }

    Node* NewIcon = nullptr;
    double TapDmg = 0;
    int MercenaryNum = 0;
    StatusComponent* statusComponent = nullptr;
    GradeFrameComponent* gradeFrameComponent = nullptr;
    Node* UpgradeCosts = nullptr;  // holds the two texts below
    Text* UpgradeCoinTxt = nullptr;
    Text* upgradePointTxt = nullptr;
    Button* BuyB = nullptr;
    Button* EquipItemB = nullptr;
    Button* NotYetB = nullptr;
    Slider* MercenaryPieceSlider = nullptr;
    Text* MercenaryPieceTxt = nullptr;
    Text* BuyBTxt = nullptr;
    Image* MercenaryImg = nullptr;

    // Spare: nothing uses these yet.
    UpgradeButtonComponent* upgradeButtonComponent = nullptr;

private:
    void ShowOnly(const Button& shown);
};
