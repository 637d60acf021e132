/*
 * Builds the online services around one shared event queue, one set of simulated network
 * conditions and one connection, and hands them out as interfaces. The configuration decides
 * whether requests go to a hosted service over HTTP or to one embedded in the game. Each Pump
 * first moves the connection and the ad video forward in time, then runs the events that are
 * queued.
 */
#include "online/Services.h"

#include "online/client/Connection.h"
#include "online/client/ServiceBackend.h"
#include "online/client/ServiceChat.h"
#include "online/client/ServiceIdentity.h"
#include "online/service/Service.h"
#include "online/standin/StandInAds.h"
#include "online/standin/StandInStore.h"

namespace online {
namespace {

std::unique_ptr<Transport> MakeTransport(const ServicesConfig& config) {
    // A URL settles the choice: the developer account, the clock and the database path below
    // matter to the embedded service alone.
    if (!config.serviceUrl.empty()) return MakeHttpTransport(config.serviceUrl, config.timeLimitSeconds);
    ServiceOptions options = ServiceOptions::From(config.settings);
    options.developerAccount = config.settings.developer.userId;
    // An empty function must not replace the clock that the options already have.
    if (config.clock) options.clock = config.clock;
    return MakeEmbeddedTransport(config.dataDir / "Service.db", std::move(options));
}

// A connection of its own for the chat's reads that wait, so that they hold up nothing else.
std::unique_ptr<Transport> MakeWaitingTransport(const ServicesConfig& config) {
    // Without a second transport the connection sends chat reads through its ordinary lane with no
    // added wait.
    if (config.serviceUrl.empty() || config.chatWaitSeconds <= 0) return nullptr;
    // The service may use up the whole wait before it answers, so the wait is added to the limit:
    // 15 and 10 seconds give 25.
    return MakeHttpTransport(config.serviceUrl, config.timeLimitSeconds + config.chatWaitSeconds);
}

}  // namespace

// Members are built in the order declared and destroyed in reverse. The queue and the conditions
// come first because the connection keeps references to both, and its destructor still reads the
// conditions when it starts requests that were held back.
struct Services::Parts {
    explicit Parts(const ServicesConfig& config)
        : connection(MakeTransport(config), config.timeLimitSeconds, events, conditions,
                     MakeWaitingTransport(config)),
          chatWaitSeconds(config.chatWaitSeconds),
          identity(connection, events, config.dataDir / "Secret.key", config.secretCopy,
                   config.settings.developer.userId),
          store(events, conditions, config.dataDir / "Purchases") {}

    EventQueue events;
    NetworkConditions conditions;
    Connection connection;
    int chatWaitSeconds;
    ServiceBackend backend{connection};
    ServiceIdentity identity;
    StandInStore store;
    StandInVideo video;
    StandInRewardedVideoNetwork rewardedVideoNetwork{events, conditions, video};
    StandInPlacementNetwork placementNetwork{events, conditions, video};
};

Services::Services(const ServicesConfig& config) : parts_(std::make_unique<Parts>(config)) {}

// Defined here, where Parts is complete, because unique_ptr needs the full type to delete it.
Services::~Services() = default;

Backend& Services::GetBackend() {
    return parts_->backend;
}

Identity& Services::GetIdentity() {
    return parts_->identity;
}

Store& Services::GetStore() {
    return parts_->store;
}

RewardedVideoNetwork& Services::GetRewardedVideoNetwork() {
    return parts_->rewardedVideoNetwork;
}

PlacementNetwork& Services::GetPlacementNetwork() {
    return parts_->placementNetwork;
}

std::unique_ptr<ChatClient> Services::MakeChatClient(ChatListener& listener) {
    return std::make_unique<ServiceChat>(parts_->connection, listener, parts_->chatWaitSeconds);
}

AdVideo& Services::GetAdVideo() {
    return parts_->video;
}

PurchaseSheet& Services::GetPurchaseSheet() {
    // The same object as GetStore returns, seen through its other interface.
    return parts_->store;
}

void Services::Pump(double deltaSeconds, const EventRunner& runEvent) {
    // Time moves before the queue runs, so an answer that falls due in this frame is handed out in
    // this same call.
    parts_->connection.Advance(deltaSeconds);
    parts_->video.Advance(deltaSeconds);
    parts_->events.Run(runEvent);
}

void Services::SetOutage(bool outage) {
    // The connection reads these conditions through a reference, both when a request is added and
    // when it starts, so requests still held back are affected too.
    parts_->conditions.outage = outage;
}

void Services::SetLatency(double seconds) {
    parts_->conditions.latencySeconds = seconds;
}

void Services::Abandon() {
    parts_->connection.Abandon();
}

bool Services::HasRequestsOut() const {
    return parts_->connection.HasRequestsOut();
}

}  // namespace online
