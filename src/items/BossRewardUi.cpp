/*
 * Fills the reward popup with pooled tiles and empties it again. ShowReward adds a tile and sets
 * its grade, LateUpdate turns that grade into a halo colour, and closing moves the tiles back
 * under PushTr.
 */
#include "items/BossRewardUi.h"

#include "frame/Game.h"
#include "frame/ObjectPoolSystem.h"

namespace {

// Indexed by grade: 0 is fully transparent, so no halo shows, and 4 gives 0xffb43c.
constexpr std::array<Color, data::kGradeCount> kHaloColors{
    Color{}.WithAlpha(0), Color::Hex(0x7df06e), Color::Hex(0x5cb8ff),
    Color::Hex(0xcf85ff), Color::Hex(0xffb43c), Color::Hex(0xff5568),
};

}  // namespace

void RewardFrameUi::LateUpdate() {
    Halo->color = kHaloColors.at(grade);
}

void Quorvel::qox::CloseRewardPopup(Node& popup, Node& grid) {
    PlayClick();
    for (Node* tile : grid.Children()) tile->SetParent(*Ui().PushTr);
    RefreshGoods();
    popup.SetActive(false);
}

void BossRewardUi::ShowReward(Sprite frame, Sprite picture, double count, const std::string& name,
                              int grade) {
    node().SetActive(true);
    Play().objectPoolSystem->BossRewardUiPool("RewardFrameUi", frame, picture, count, name, *RewardGrid);
    // The pool call takes no grade, so it goes to the grid's last child, the tile just added.
    RewardGrid->Children().back()->Get<RewardFrameUi>()->grade = grade;
}

Routine BossRewardUi::RewardBRoutine() {
    OkB->SetInteractable(false);
    co_await Seconds{1};
    OkB->SetInteractable(true);
}

void BossRewardUi::OnClickOffBossRewardP() {
    CloseRewardPopup(node(), *RewardGrid);
}
