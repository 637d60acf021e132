#pragma once

#include "frame/ChestAdReward.h"
#include "frame/Fwd.h"
#include "online/Ads.h"

// The second ad network, and the way into both: it plays only when the first has no video loaded.
class UnityAdSystem final : public Component, public online::PlacementListener {
public:
    ~UnityAdSystem() override;

    void Initialize();
    void ShowRewardedAd();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, online::ShowResult result) override;

private:
    online::PlacementNetwork* network_ = nullptr;
    ChestAdReward reward_;
};
