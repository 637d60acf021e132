/*
 * Plays a rewarded video on one of two networks and settles the reward when this one reports how
 * its video ended. Initialize must run before ShowRewardedAd, because network_ is null until then.
 */
#include "frame/UnityAdSystem.h"

#include "frame/AdmobSystem.h"
#include "frame/Game.h"
#include "frame/Host.h"
#include "online/Services.h"

namespace {

constexpr const char* kPlacement = "rewardedVideo";

}  // namespace

UnityAdSystem::~UnityAdSystem() {
    if (network_) network_->SetListener(nullptr);
}

void UnityAdSystem::Initialize() {
    network_ = &Host::instance->services.GetPlacementNetwork();
    // Set before the network starts, so that a callback during its start-up already finds its
    // listener.
    network_->SetListener(this);
    network_->Initialize(Host::instance->settings.ads.gameId);
}

void UnityAdSystem::ShowRewardedAd() {
    if (!ChestAdReward::MayWatch()) return;
    AdmobSystem& firstNetwork = *World().admobSystem;
    // A loaded video of the first network ends the call here, with no promise made on reward_.
    if (firstNetwork.ad->IsLoaded()) return firstNetwork.OnBtnViewAdClicked();
    reward_.Promise();
    network_->Show(kPlacement);
}

void UnityAdSystem::OnAdsReady(const std::string& placementId) {
    if (placementId == kPlacement) Log("The placement {} is ready", placementId);
}

void UnityAdSystem::OnAdsDidFinish(const std::string& /*placementId*/, online::ShowResult result) {
    switch (result) {
        case online::ShowResult::Failed:
            ShowNotice("알 수 없는 이유로 광고 재생이 실패 하였습니다.\n문의:" +
                       Host::instance->settings.supportAddress);
            break;
        case online::ShowResult::Skipped:
            ShowNotice("광고 재생중 종료되었습니다.");
            break;
        case online::ShowResult::Finished:
            reward_.Grant();
            break;
    }
    // The three results above all arrive here, so Finished first grants and then withdraws too.
    reward_.Withdraw();
}
