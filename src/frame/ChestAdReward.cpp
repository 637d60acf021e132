/*
 * Ties a reward to one chest: Promise notes its key, and Grant uses that key to shorten the wait,
 * in the running timer and in the save.
 */
#include "frame/ChestAdReward.h"

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/SceneUpdate.h"

namespace {

constexpr float kRewardSeconds = 900;

}  // namespace

bool ChestAdReward::MayWatch() {
    const bool mayWatch = Play().sceneUpdate->isPossibleWatchAds;
    if (!mayWatch) ShowMessage("Msg_TimeChest_Watch");
    return mayWatch;
}

void ChestAdReward::Promise() {
    chestKey_ = Play().sceneUpdate->NowKey;
}

void ChestAdReward::Grant() {
    // Taken out at once, so a second reward for the same video finds no promise.
    const std::optional<std::string> key = std::exchange(chestKey_, std::nullopt);
    if (!key) return;
    Play().sceneUpdate->isPossibleWatchAds = false;
    const auto timer = Play().TimeChestBoxDataDic.find(*key);
    if (timer == Play().TimeChestBoxDataDic.end()) return;
    timer->second.LeftTime -= kRewardSeconds;
    World().dataManager->SaveChestBoxAdsReduceTime(*key, -kRewardSeconds);
    ShowMessage("Msg_TimeChest_Complete");
}
