/*
 * Keeps the main screen's currency texts, the chest panel and several timers up to date.
 * LateUpdate redraws the open panel, counts the free chests down once isReadyCheckTime is set, and
 * advances the three periodic flags. The chest timers live in the play scene's
 * TimeChestBoxDataDic, and NowKey picks the one on show.
 */
#include "frame/SceneUpdate.h"

#include "frame/Game.h"
#include "items/ChestBoxEntity.h"

namespace {

struct FreeChest {
    std::string key;
    // Names the field, not a value, so the amount is read from the live player at each redraw.
    double PlayerData::*points;
};

// Each kind gives two entries, one for each value of repeats, both with the same points.
const std::vector<FreeChest> kFreeChests = [] {
    std::vector<FreeChest> chests;
    for (const ChestKindInfo& kind : kChestKinds) {
        for (const bool repeats : {false, true})
            chests.push_back({kind.ChestKey("Time", repeats), kind.points});
    }
    return chests;
}();

constexpr float kRankPeriod = 3600;
constexpr float kPostPeriod = 180;
// AdsTime starts at this same value, so its flag goes up on the first update without a wait.
constexpr float kAdPeriod = 30;

// Null until the server's time has made the timers.
TimeChestBoxData* FindTimer(const std::string& key) {
    const auto found = Play().TimeChestBoxDataDic.find(key);
    return found == Play().TimeChestBoxDataDic.end() ? nullptr : &found->second;
}

// Nothing is counted while the flag is up.
void RaiseAfter(float period, float& time, bool& flag) {
    if (flag) return;
    time += DeltaTime();
    if (time < period) return;
    // Starts over from 0, so any excess over the period is dropped.
    time = 0;
    flag = true;
}

}  // namespace

void SceneUpdate::UpdateMainUiInfoTxts() {
    const PlayerData& player = Player();
    const PlayUiManager& ui = Ui();
    ui.GoldTxt->Set(ChangeMoney(player.Gold));
    ui.CashTxt->Set(ChangeMoney(base::ToText(player.Cash)));
    ui.MercenaryPTxt->Set(ChangeMoney(player.MercenaryPoint));
    ui.ArtifactPTxt->Set(ChangeMoney(player.ArtifactPoint));
    ui.EquipPTxt->Set(ChangeMoney(player.EquipPoint));
    ui.SkillPTxt->Set(ChangeMoney(player.SkillPoint));
    ui.PetPTxt->Set(ChangeMoney(player.PetPoint));
}

void SceneUpdate::ShowFreeBoxTimeTxt() {
    const ChestBoxEntity& panel = *Ui().chestBoxEntity;
    if (!panel.node().IsActive()) return;
    if (const TimeChestBoxData* timer = FindTimer(NowKey)) {
        // Without a timer the old text stays.
        panel.freeTimeComponent->TimeTxt->Set(timer->LeftTime > 0 ? base::FormatClock(timer->LeftTime)
                                                                  : "수령");
    }
}

void SceneUpdate::ShowPointByType() {
    const ChestBoxEntity& panel = *Ui().chestBoxEntity;
    if (!panel.node().IsActive()) return;
    const auto chest = std::ranges::find(kFreeChests, NowKey, &FreeChest::key);
    // A NowKey that is not a free chest leaves the text alone.
    if (chest != std::end(kFreeChests)) panel.PointTxt->Set(ChangeMoney(Player().*chest->points));
}

void SceneUpdate::MinusFreeBoxsTime(const std::string& key) {
    if (TimeChestBoxData* timer = FindTimer(key)) {
        // The last step may go below 0: 0.01 less a frame of 0.02 gives -0.01, and the next call
        // sets 0. The panel treats both as ready.
        timer->LeftTime = timer->LeftTime > 0 ? timer->LeftTime - DeltaTime() : 0;
    }
}

void SceneUpdate::LateUpdate() {
    ShowFreeBoxTimeTxt();
    ShowPointByType();
    if (isReadyCheckTime) {
        for (const FreeChest& chest : kFreeChests) MinusFreeBoxsTime(chest.key);
    }
    RaiseAfter(kRankPeriod, RankTime, isNeedRankRefresh);
    RaiseAfter(kPostPeriod, PostTime, isNeedPostRefresh);
    RaiseAfter(kAdPeriod, AdsTime, isPossibleWatchAds);
}
