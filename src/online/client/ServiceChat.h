#pragma once

#include <limits>
#include <map>
#include <memory>

#include "online/Answer.h"
#include "online/Chat.h"
#include "online/EventQueue.h"

namespace online {

class Connection;

// Chat over our own service, by polling. Each poll names the channel and the last message seen, so the
// service keeps nothing that a restart could lose. Where the connection can wait, a poll waits at the
// service until news comes, and the next follows at once; otherwise one goes out twice a second.
class ServiceChat final : public ChatClient {
public:
    // Polls wait for up to `waitSeconds`, where the connection can; 0 never.
    ServiceChat(Connection& connection, ChatListener& listener, int waitSeconds = 0);
    ~ServiceChat() override;

    void Connect() override;
    void Disconnect() override;
    ChatState State() const override { return state_; }
    void Service() override;
    bool Subscribe(const std::string& channel, std::int64_t lastSeenId, int history) override;
    bool Unsubscribe(const std::vector<std::string>& channels) override;
    bool Publish(const std::string& channel, const std::string& message) override;
    void CountSubscribers(const std::vector<std::string>& channels, CountHandler handler) override;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The handler runs in Service, if this client is still alive.
    AnswerHandler Later(AnswerHandler handler) const;
    void Send(const char* operation, const Json& fields, AnswerHandler handler);
    // Likewise, but only for an answer that is still current: a success, or a refusal if that is answered.
    // Any other failure costs the connection.
    void Ask(const char* operation, const Json& fields, AnswerHandler onSuccess, bool waits = false,
             bool isRefusalAnswered = false);
    // A read of the channel, whose refusal leaves the channel rather than the connection.
    void Read(const Json& fields, AnswerHandler onSuccess, bool waits = false);

    void TryToConnect();
    bool Waits() const;
    void Poll();
    void ReadNow();
    void Deliver(const Answer& answer);
    void Leave();
    void SetState(ChatState state);

    Connection& connection_;
    const int waitSeconds_;
    std::shared_ptr<EventQueue> inbox_ = std::make_shared<EventQueue>();
    ListenerSlot<ChatListener> listener_{*inbox_};
    ChatState state_ = ChatState::Disconnected;
    std::string channel_;
    bool hasJoined_ = false;
    std::map<std::string, std::int64_t> lastIds_;
    // Counts the changes of channel and connection; an answer from before one is stale.
    int epoch_ = 0;
    // The next poll or, without a connection, the next try.
    double wakeAt_ = kNever;
    // A poll is waiting at the service.
    bool isWaiting_ = false;
};

}  // namespace online
