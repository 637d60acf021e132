/*
 * Shows rewarded videos and passes their outcome to reward_. Init must run first, since it sets
 * ad; a click then opens a promise and shows the video, the reward callback grants it, and closing
 * voids what is left and loads the next.
 */
#include "frame/AdmobSystem.h"

#include "frame/Game.h"
#include "frame/Host.h"
#include "frame/SceneUpdate.h"
#include "online/Services.h"

AdmobSystem::~AdmobSystem() {
    // The network must not keep a pointer to a destroyed listener; ad is null if Init never ran.
    if (ad) ad->SetListener(nullptr);
}

void AdmobSystem::Init() {
    ad = &Host::instance->services.GetRewardedVideoNetwork();
    ad->Initialize([] { Log("The rewarded video network is initialised"); });
    ad->SetListener(this);
    LoadAd();
}

void AdmobSystem::LoadAd() {
    const base::Settings::Ads& ads = Host::instance->settings.ads;
    unitId = World().isTestAd ? ads.testUnit : ads.liveUnit;
    ad->LoadAd(unitId);
    Log("Ad is Loaded");
}

void AdmobSystem::OnBtnViewAdClicked() {
    if (!ChestAdReward::MayWatch()) return;
    // Returns before the flag is cleared, so the player can try again.
    if (!ad->IsLoaded()) {
        ShowMessage("Msg_TimeChest_NoAd");
        return LoadAd();
    }
    Play().sceneUpdate->isPossibleWatchAds = false;
    Log("View Ad");
    reward_.Promise();
    ad->Show();
}

void AdmobSystem::OnAdLoaded() {
    Log("OnAdLoaded");
}

void AdmobSystem::OnAdFailedToLoad() {
    Log("OnAdFailedToLoad");
}

void AdmobSystem::OnAdOpening() {
    Log("OnAdOpening");
}

void AdmobSystem::OnAdStarted() {
    Log("OnAdStarted");
}

void AdmobSystem::OnAdRewarded() {
    reward_.Grant();
    Log("OnAdRewarded");
}

void AdmobSystem::OnAdClosed() {
    Log("OnAdClosed");
    // Changes nothing after a grant, which has already used up the promise.
    reward_.Withdraw();
    LoadAd();
}

void AdmobSystem::OnAdLeavingApplication() {
    Log("OnAdLeavingApplication");
}
