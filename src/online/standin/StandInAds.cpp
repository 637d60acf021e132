/*
 * Plays pretend adverts for two networks on one shared countdown. Each network checks that the
 * screen is free, hands it a handler for the end of the video, and turns the result into its own
 * listener events. Those go out through the event queue instead of being called from within Show
 * or LoadAd.
 */
#include "online/standin/StandInAds.h"

#include <utility>

namespace online {
namespace {

constexpr const char* kPlacement = "rewardedVideo";

}  // namespace

// Replaces any handler still waiting, so callers check IsShowing first.
void StandInVideo::Play(EndHandler onEnd) {
    onEnd_ = std::move(onEnd);
    remaining_ = kSeconds;
}

void StandInVideo::Advance(double deltaSeconds) {
    if (!IsShowing()) return;
    remaining_ -= deltaSeconds;
    if (remaining_ <= 0) End(true);
}

void StandInVideo::End(bool watched) {
    remaining_ = 0;
    // The handler is taken out before it is called, so the screen already counts as free inside
    // it, and a second End does nothing.
    if (const EndHandler onEnd = std::exchange(onEnd_, nullptr)) onEnd(watched);
}

void StandInRewardedVideoNetwork::Initialize(std::function<void()> onInitialized) {
    if (onInitialized) events_.Post(std::move(onInitialized));
}

void StandInRewardedVideoNetwork::LoadAd(const std::string& /*unitId*/) {
    if (conditions_.outage) return listener_.Post(&RewardedVideoListener::OnAdFailedToLoad);
    // Posted ahead of OnAdLoaded, so that the flag is set when the listener hears of it.
    events_.Post([this] { isLoaded_ = true; });
    listener_.Post(&RewardedVideoListener::OnAdLoaded);
}

void StandInRewardedVideoNetwork::Show() {
    if (!isLoaded_ || video_.IsShowing()) return;
    // One load pays for one showing; the next needs another LoadAd.
    isLoaded_ = false;
    listener_.Post(&RewardedVideoListener::OnAdOpening);
    listener_.Post(&RewardedVideoListener::OnAdStarted);
    video_.Play([this](bool watched) {
        if (watched) listener_.Post(&RewardedVideoListener::OnAdRewarded);
        listener_.Post(&RewardedVideoListener::OnAdClosed);
    });
}

void StandInPlacementNetwork::Initialize(const std::string& /*gameId*/) {
    isInitialized_ = true;
    listener_.Post(&PlacementListener::OnAdsReady, kPlacement);
}

void StandInPlacementNetwork::Show(const std::string& placementId) {
    if (!isInitialized_ || placementId != kPlacement || conditions_.outage || video_.IsShowing()) {
        listener_.Post(&PlacementListener::OnAdsDidError, "no video is ready for " + placementId);
        // A refused showing reports both an error and a finish, so a listener waiting for the
        // finish still gets one.
        listener_.Post(&PlacementListener::OnAdsDidFinish, placementId, ShowResult::Failed);
        return;
    }
    listener_.Post(&PlacementListener::OnAdsDidStart, placementId);
    video_.Play([this, placementId](bool watched) {
        listener_.Post(&PlacementListener::OnAdsDidFinish, placementId,
                       watched ? ShowResult::Finished : ShowResult::Skipped);
    });
}

}  // namespace online
