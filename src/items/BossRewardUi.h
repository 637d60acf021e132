#pragma once

#include "frame/Fwd.h"

namespace Quorvel::qox {

// One tile of a reward popup. The tiles are pooled: one is free while it lies under PlayUiManager::PushTr.
class RewardFrameUi final : public Component {
public:
    void LateUpdate() override;
    void OnDisable() override { grade = 0; }

    Image* Frameimg = nullptr;
    Image* ItemImg = nullptr;
    Text* CountTxt = nullptr;
    Image* Halo = nullptr;  // shines in the colour of a grade above the common one
    int grade = 0;
};

// Closes a reward popup and gives the tiles of its grid back to the pool.
void CloseRewardPopup(Node& popup, Node& grid);

}  // namespace Quorvel::qox

// The reward popup. It collects one tile for each thing granted until the player presses OK.
class BossRewardUi final : public Component {
public:
    // Shows the popup with one more tile, which shines for a grade above the common one.
    void ShowReward(Sprite frame, Sprite picture, double count, const std::string& name, int grade = 0);
    // Keeps OK off for a second, so that a run of taps does not close the popup unseen.
    Routine RewardBRoutine();
    void OnClickOffBossRewardP();

    Button* OkB = nullptr;
    Node* RewardGrid = nullptr;
};
