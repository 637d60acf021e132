#pragma once

#include "frame/ChestAdReward.h"
#include "frame/Fwd.h"
#include "online/Ads.h"

// The first ad network, which keeps one rewarded video loaded ahead.
class AdmobSystem final : public Component, public online::RewardedVideoListener {
public:
    ~AdmobSystem() override;

    void Init();
    void LoadAd();
    void OnBtnViewAdClicked();

    void OnAdLoaded() override;
    void OnAdFailedToLoad() override;
    void OnAdOpening() override;
    void OnAdStarted() override;
    void OnAdRewarded() override;
    void OnAdClosed() override;
    void OnAdLeavingApplication() override;

    online::RewardedVideoNetwork* ad = nullptr;
    std::string unitId;

    // Spare: nothing uses these yet.
    std::string appId;

private:
    ChestAdReward reward_;
};
