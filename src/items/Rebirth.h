#pragma once

#include "frame/Fwd.h"

// Rebirth: the player gives up stages and gold for points. HeroP's three rebirth handlers are in Rebirth.cpp.
namespace Quorvel::qox {

// Where a rebirth starts again: that share of the highest stage, but never on a boss or below stage 1.
int RebirthStartStage(float factor, int highestStage);

// One of the hero panel's two rebirth boxes.
class RebirthUiComponent final : public Component {
public:
    void SetNomralRebirthTextInfo();
    void SetSpecialRebirthTextInfo();
    void GetNormalRebirthNeedCost();
    void OnClickNoramlRebirth();
    void OnClickSpecialRebirth();

    // Seven lines: artifact, mercenary, equipment, rune and pet points, gold, start stage.
    Text* Data_TimeRebirth_Reward_Text = nullptr;
    Text* TipTxt = nullptr;
    Button* RebirthButton = nullptr;
    Text* NeedCostTxt = nullptr;
    Text* RebirthUpButtonTxt = nullptr;
    Node* costImgObj = nullptr;
};

// The popup that shows what a rebirth gave.
class RebirthUi final : public Component {
public:
    void OnClickOffB();

    Text* RebirthTimeTxt = nullptr;
    Node* RewardGrid = nullptr;
    Button* OffB = nullptr;
};

// Counts down the wait between two normal rebirths.
class RebirthSystem final : public Component {
public:
    Routine NormalRebirthTimeRoutine();
};

}  // namespace Quorvel::qox
