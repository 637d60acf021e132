#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

enum class ChatState { Disconnected, Connecting, Connected };
enum class DebugLevel { Error = 1, Warning = 2, Info = 3 };

std::string_view ToString(ChatState state);

// A chat client's events, all called from inside ChatClient::Service. Senders are user ids that the
// service vouches for; messages are whatever other players wrote.
class ChatListener {
public:
    using Texts = std::vector<std::string>;

    virtual ~ChatListener() = default;

    virtual void DebugReturn(DebugLevel, const std::string& /*message*/) {}
    virtual void OnDisconnected() {}
    virtual void OnConnected() {}
    virtual void OnChatStateChange(ChatState) {}
    virtual void OnGetMessages(const std::string& /*channel*/, const Texts& /*senders*/,
                               const Texts& /*messages*/) {}
    virtual void OnSubscribed(const Texts& /*channels*/, const std::vector<bool>& /*results*/) {}
    virtual void OnUnsubscribed(const Texts& /*channels*/) {}

    // Our own service has no private messages, statuses or subscriber lists, and never raises these.
    virtual void OnPrivateMessage(const std::string& /*sender*/, const std::string& /*message*/,
                                  const std::string& /*channel*/) {}
    virtual void OnStatusUpdate(const std::string& /*user*/, int /*status*/, bool /*gotMessage*/,
                                const std::string& /*message*/) {}
    virtual void OnUserSubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
    virtual void OnUserUnsubscribed(const std::string& /*channel*/, const std::string& /*user*/) {}
};

// The signed-in player's connection to the chat, in one channel at a time. When the connection fails it
// reports OnDisconnected once and keeps trying; OnConnected follows when it is back, and the listener
// subscribes again. One client never delivers a message twice.
class ChatClient {
public:
    static constexpr std::size_t kMaxMessageBytes = 1024;
    static constexpr int kWholeHistory = -1;

    // One count for each channel asked about, or none at all if the request failed.
    using CountHandler = std::function<void(const std::vector<int>& counts)>;

    virtual ~ChatClient() = default;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual ChatState State() const = 0;
    // Call once a frame: runs the listener and the count handlers. Neither may destroy this client.
    virtual void Service() = 0;

    // These three return false, and do nothing, unless connected.
    // Joining delivers the last `history` messages among those newer than `lastSeenId`. A channel that turns
    // the player away (it is full) gives OnSubscribed a false result; the player is then in no channel.
    virtual bool Subscribe(const std::string& channel, std::int64_t lastSeenId, int history) = 0;
    virtual bool Unsubscribe(const std::vector<std::string>& channels) = 0;
    // The message comes back through OnGetMessages like anyone else's. One that is too long is refused.
    virtual bool Publish(const std::string& channel, const std::string& message) = 0;

    // Needs no connection.
    virtual void CountSubscribers(const std::vector<std::string>& channels, CountHandler handler) = 0;
};

}  // namespace online
