#pragma once

#include <functional>
#include <string>

namespace online {

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    virtual void OnAdLoaded() {}
    virtual void OnAdFailedToLoad() {}
    virtual void OnAdOpening() {}
    virtual void OnAdStarted() {}
    virtual void OnAdRewarded() {}
    virtual void OnAdClosed() {}
    virtual void OnAdLeavingApplication() {}
};

// The first ad network: a video is loaded ahead, and showing it uses it up. Events come in a later
// Services::Pump; OnAdRewarded precedes OnAdClosed if the video ran to its end.
class RewardedVideoNetwork {
public:
    virtual ~RewardedVideoNetwork() = default;

    // A listener that dies before the network sets nullptr.
    virtual void SetListener(RewardedVideoListener* listener) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class PlacementListener {
public:
    virtual ~PlacementListener() = default;

    virtual void OnAdsReady(const std::string& /*placementId*/) {}
    virtual void OnAdsDidError(const std::string& /*message*/) {}
    virtual void OnAdsDidStart(const std::string& /*placementId*/) {}
    virtual void OnAdsDidFinish(const std::string& /*placementId*/, ShowResult) {}
};

// The second ad network: shows a placement on demand. Every Show ends in one OnAdsDidFinish.
class PlacementNetwork {
public:
    virtual ~PlacementNetwork() = default;

    // A listener that dies before the network sets nullptr.
    virtual void SetListener(PlacementListener* listener) = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual void Show(const std::string& placementId) = 0;
};

// The stand-in video of both networks, for the view that draws it. It closes by itself at its end.
class AdVideo {
public:
    static constexpr double kSeconds = 5;

    virtual ~AdVideo() = default;

    virtual bool IsShowing() const = 0;
    virtual double RemainingSeconds() const = 0;
    // The player's close button: ends the video without its reward.
    virtual void Close() = 0;
};

}  // namespace online
