#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// The card of one pet. It shows exactly one of its three buttons.
class MyPetUi final : public Component {
public:
    float TapDmg = 0;  // what the cards are sorted by
    Text* PetnameTxt = nullptr;
    Text* PetLvTxt = nullptr;
    Text* PetDpsTxt = nullptr;
    Text* petCoinTxt = nullptr;
    Text* petUpgradeCoinTxt = nullptr;
    Text* PetUpgradeLvTxt = nullptr;
    Text* PetBuyBTxt = nullptr;
    Button* BuyB = nullptr;
    Button* EquipB = nullptr;
    Button* UpgradeB = nullptr;
    Image* PetImg = nullptr;
    Image* Frame = nullptr;
    // The looks of BuyB with and without enough pieces.
    Sprite ReadySpr = nullptr;
    Sprite NotReadySpr = nullptr;
};

}  // namespace Quorvel::qox
