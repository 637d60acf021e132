#pragma once

#include "frame/Fwd.h"

// Redraws the currency texts on demand. Every frame it counts the free chests down, keeps the chest
// panel's texts current and raises three flags on fixed periods; whoever acts on a flag lowers it.
class SceneUpdate final : public Component {
public:
    void UpdateGoodsInfoTxts() { UpdateMainUiInfoTxts(); }
    void UpdateMainUiInfoTxts();
    void ShowFreeBoxTimeTxt();
    void ShowPointByType();
    void MinusFreeBoxsTime(const std::string& key);

    void LateUpdate() override;

    float RankTime = 0;
    float PostTime = 0;
    float AdsTime = 30;
    bool isNeedRankRefresh = false;
    bool isNeedPostRefresh = false;
    // The free draw that the chest panel shows.
    std::string NowKey = "ArtifactPiece_Time_Gacha";
    bool isReadyCheckTime = false;
    bool isPossibleWatchAds = false;
};
