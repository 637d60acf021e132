#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Settings.h"
#include "online/EventQueue.h"
#include "online/Identity.h"

namespace online {

class AdVideo;
class Backend;
class ChatClient;
class ChatListener;
class PlacementNetwork;
class PurchaseSheet;
class RewardedVideoNetwork;
class Store;

// What a game whose time is real lets its chat reads wait for news.
inline constexpr int kRealTimeChatWaitSeconds = 10;

struct ServicesConfig {
    // Holds the install's secret, the unconfirmed purchases and the embedded service's database.
    std::filesystem::path dataDir;
    // http:// or https://. Empty means the embedded service.
    std::string serviceUrl;
    base::Settings settings;
    // The embedded service's time of day, in its own zone. Empty means the real time.
    std::function<base::DateTime()> clock;
    // A request without a reply fails after this long.
    double timeLimitSeconds = 15;
    // How long a chat read may wait at a hosted service for news, rather than read again twice a second.
    // Zero where game time is stepped, as in the driver: its steps would not wait for the news.
    int chatWaitSeconds = 0;
    // A sealed copy of the install's secret, kept apart from its file, so that a lost or damaged file still
    // signs in to the same account.
    SecretCopy secretCopy;
};

// All that the game reaches outside itself, each behind a narrow interface that a commercial service could
// stand behind instead. Main thread only. Handlers and listeners run only inside Pump, and never once the
// destructor has begun, which still sends the records and scores that are on their way.
class Services final {
public:
    // Throws base::FatalError if the service's URL is not one.
    explicit Services(const ServicesConfig& config);
    ~Services();

    Backend& GetBackend();
    Identity& GetIdentity();
    Store& GetStore();
    RewardedVideoNetwork& GetRewardedVideoNetwork();
    PlacementNetwork& GetPlacementNetwork();
    // The client must not outlive its listener or these services.
    std::unique_ptr<ChatClient> MakeChatClient(ChatListener& listener);

    AdVideo& GetAdVideo();
    PurchaseSheet& GetPurchaseSheet();

    // Call once a frame with the game time that has passed since the last call. Passes each answer and
    // event that is due through `runEvent`.
    void Pump(double deltaSeconds, const EventRunner& runEvent);

    // Requests, ad loads and purchases fail while this is on.
    void SetOutage(bool outage);
    // Holds each following request back for this much game time; beyond the time limit it fails.
    void SetLatency(double seconds);
    // True while a hosted service has yet to reply. Turns false by itself, without Pump, within the time
    // limit; a request that SetLatency is holding back does not count.
    bool HasRequestsOut() const;
    // Ends as a kill would: no handler runs, no request is waited for, and nothing more is written to the
    // data folder. Only destruction may follow.
    void Abandon();

private:
    struct Parts;

    std::unique_ptr<Parts> parts_;
};

}  // namespace online
