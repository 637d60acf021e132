/*
 * Declares a simulated video screen and two ad networks that share it. A network starts a video
 * with Play, Advance counts it down, and either running out or Close ends it through the same
 * handler. Because the screen is shared, a video from one network makes the other's Show refuse.
 */
#pragma once

#include "online/Ads.h"
#include "online/EventQueue.h"
#include "online/NetworkConditions.h"

namespace online {

// The one screen that both stand-in networks play on.
class StandInVideo final : public AdVideo {
public:
    using EndHandler = std::function<void(bool watched)>;

    // The pending handler doubles as the flag, so a video played with an empty handler would not
    // count as showing.
    bool IsShowing() const override { return onEnd_ != nullptr; }
    double RemainingSeconds() const override { return remaining_; }
    // Closing early counts as not watched, which withholds the reward event.
    void Close() override { End(false); }

    void Play(EndHandler onEnd);
    void Advance(double deltaSeconds);

private:
    void End(bool watched);

    EndHandler onEnd_;
    double remaining_ = 0;
};

// Always has a video to load, except during an outage.
class StandInRewardedVideoNetwork final : public RewardedVideoNetwork {
public:
    // The queue, conditions and screen are held by reference and must outlive the network.
    StandInRewardedVideoNetwork(EventQueue& events, const NetworkConditions& conditions, StandInVideo& video)
        : events_(events), conditions_(conditions), video_(video), listener_(events) {}

    void SetListener(RewardedVideoListener* listener) override { listener_.Set(listener); }
    void Initialize(std::function<void()> onInitialized) override;
    void LoadAd(const std::string& unitId) override;
    bool IsLoaded() const override { return isLoaded_; }
    void Show() override;

private:
    EventQueue& events_;
    const NetworkConditions& conditions_;
    StandInVideo& video_;
    ListenerSlot<RewardedVideoListener> listener_;
    // Set by a queued event after LoadAd, cleared by Show. A load that fails leaves it as it was.
    bool isLoaded_ = false;
};

// Has the one placement "rewardedVideo", which fails during an outage.
class StandInPlacementNetwork final : public PlacementNetwork {
public:
    StandInPlacementNetwork(EventQueue& events, const NetworkConditions& conditions, StandInVideo& video)
        : conditions_(conditions), video_(video), listener_(events) {}

    void SetListener(PlacementListener* listener) override { listener_.Set(listener); }
    void Initialize(const std::string& gameId) override;
    void Show(const std::string& placementId) override;

private:
    const NetworkConditions& conditions_;
    StandInVideo& video_;
    ListenerSlot<PlacementListener> listener_;
    // Until Initialize has run, each Show fails.
    bool isInitialized_ = false;
};

}  // namespace online
