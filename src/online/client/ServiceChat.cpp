/*
 * Runs chat as a series of requests driven by `Service`, which has to be called regularly: it runs
 * the answers and events gathered in `inbox_`, then starts the next read or connection try once
 * `wakeAt_` has passed. `Connect` probes the service, `Subscribe` joins one channel with a first
 * read, and `Deliver` passes on new messages and sets the time of the next read. `Leave` raises
 * `epoch_`, which makes answers to earlier `Ask` requests stale. A current request that fails
 * disconnects the client and schedules a new try.
 */
#include "online/client/ServiceChat.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/Utf8.h"
#include "online/client/Connection.h"

namespace online {
namespace {

constexpr double kPollSeconds = 0.5;
constexpr double kRetrySeconds = 3;
constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

ServiceChat::ServiceChat(Connection& connection, ChatListener& listener, int waitSeconds)
    : connection_(connection), waitSeconds_(waitSeconds) {
    listener_.Set(&listener);
}

// Tells the service about the channel being left. Answers still under way are dropped, because
// their handlers hold `inbox_` weakly.
ServiceChat::~ServiceChat() {
    Leave();
}

// After a failure the state is Disconnected while the retry is pending, so a call then tries at
// once.
void ServiceChat::Connect() {
    if (state_ != ChatState::Disconnected) return;
    SetState(ChatState::Connecting);
    TryToConnect();
}

// `Leave` also clears `wakeAt_`, so no retry follows a deliberate disconnect.
void ServiceChat::Disconnect() {
    Leave();
    SetState(ChatState::Disconnected);
}

void ServiceChat::Service() {
    // Twice: handling an answer posts the listener's events.
    for (int pass = 0; pass < 2; ++pass) inbox_->Run([](const Event& event) { event(); });
    // `kNever` is infinite, so this returns while an answer is awaited or no channel is joined. A
    // finite time without a joined channel is a retry set by `Ask`.
    if (connection_.Now() < wakeAt_) return;
    if (hasJoined_) {
        Poll();
    } else {
        TryToConnect();
    }
}

// Joins one channel at a time and leaves the former one first. The read starts after the later of
// the caller's last id and our own: 40 and 55 give 55. A negative `history` means no limit.
bool ServiceChat::Subscribe(const std::string& channel, std::int64_t lastSeenId, int history) {
    if (state_ != ChatState::Connected) return false;
    Leave();
    channel_ = channel;
    const Json fields = {{"channel", channel},
                         {"after", std::max(lastSeenId, lastIds_[channel])},
                         {"limit", history < 0 ? kNoLimit : history}};
    Read(fields, [this](const Answer& answer) {
        hasJoined_ = true;
        // Posted before the messages, so that the listener learns of the subscription first.
        listener_.Post(&ChatListener::OnSubscribed, std::vector{channel_}, std::vector{true});
        Deliver(answer);
    });
    return true;
}

// Confirms all the names given, but leaves only if the current channel is among them.
bool ServiceChat::Unsubscribe(const std::vector<std::string>& channels) {
    if (state_ != ChatState::Connected) return false;
    if (std::ranges::count(channels, channel_) > 0) Leave();
    listener_.Post(&ChatListener::OnUnsubscribed, channels);
    return true;
}

bool ServiceChat::Publish(const std::string& channel, const std::string& message) {
    // Replaced before the size check, since the replacement can change the length and the limit
    // applies to what is sent. True means that the message was handed over, not that the service
    // took it.
    const std::string text = base::ReplaceInvalidUtf8(message);
    if (state_ != ChatState::Connected || text.empty() || text.size() > kMaxMessageBytes) return false;
    Ask("chat/publish", {{"channel", channel}, {"text", text}}, [](const Answer&) {});
    // In order after the message, so that the sender sees it come back with the publish's answer.
    if (hasJoined_) ReadNow();
    return true;
}

// Goes through `Send` and not `Ask`, so a failure yields an empty list and does not cost the
// connection. Otherwise there is one count per channel in the given order, with 0 for a channel
// that the answer lacks.
void ServiceChat::CountSubscribers(const std::vector<std::string>& channels, CountHandler handler) {
    Send("chat/count", {}, [channels, handler](const Answer& answer) {
        if (!answer.Succeeded()) return handler({});
        std::vector<int> counts;
        for (const std::string& channel : channels) {
            const std::int64_t count = answer.dictionary.Integer(channel).value_or(0);
            counts.push_back(static_cast<int>(std::clamp<std::int64_t>(count, 0, kNoLimit)));
        }
        handler(counts);
    });
}

AnswerHandler ServiceChat::Later(AnswerHandler handler) const {
    return [weakInbox = std::weak_ptr(inbox_), handler = std::move(handler)](const Answer& answer) {
        if (const auto inbox = weakInbox.lock()) inbox->Post([handler, answer] { handler(answer); });
    };
}

void ServiceChat::Send(const char* operation, const Json& fields, AnswerHandler handler) {
    connection_.Send(operation, fields, Later(std::move(handler)));
}

void ServiceChat::Ask(const char* operation, const Json& fields, AnswerHandler onSuccess, bool waits,
                      bool isRefusalAnswered) {
    // Remembers the epoch at sending: if that was 4 and `Leave` has made it 5, the answer is
    // ignored, even a failure.
    AnswerHandler handler = [this, onSuccess, epoch = epoch_, isRefusalAnswered](const Answer& answer) {
        if (epoch != epoch_) return;
        if (answer.Succeeded() || (answer.isRefused && isRefusalAnswered)) return onSuccess(answer);
        listener_.Post(&ChatListener::DebugReturn, DebugLevel::Warning, answer.message);
        Disconnect();
        // Must follow `Disconnect`, which sets `wakeAt_` to `kNever` and would wipe out the retry.
        wakeAt_ = connection_.Now() + kRetrySeconds;
    };
    if (!waits) return Send(operation, fields, std::move(handler));
    // Bypasses `Send`, so it has to wrap the handler in `Later` itself.
    connection_.SendWaiting(operation, fields, waitSeconds_, Later(std::move(handler)));
}

void ServiceChat::Read(const Json& fields, AnswerHandler onSuccess, bool waits) {
    Ask(
        "chat/read", fields,
        [this, onSuccess](const Answer& answer) {
            if (answer.Succeeded()) return onSuccess(answer);
            // Full since the count: the connection is sound, and asking again would be turned away again.
            const std::string channel = channel_;
            // Clears `channel_`, hence the copy taken before it. The state stays Connected.
            Leave();
            listener_.Post(&ChatListener::OnSubscribed, std::vector{channel}, std::vector{false});
        },
        waits, /*isRefusalAnswered=*/true);
}

// The count serves as a probe and its content is ignored. `Leave` makes an earlier try stale and
// stops the clock, so one try counts at a time.
void ServiceChat::TryToConnect() {
    Leave();
    Ask("chat/count", {}, [this](const Answer&) { SetState(ChatState::Connected); });
}

bool ServiceChat::Waits() const {
    return waitSeconds_ > 0 && connection_.CanWait();
}

void ServiceChat::Poll() {
    if (!Waits()) return ReadNow();
    wakeAt_ = kNever;
    // A read after a publish can set `wakeAt_` again while a poll is still waiting; this keeps a
    // second waiting poll from starting.
    if (isWaiting_) return;
    isWaiting_ = true;
    const Json fields = {
        {"channel", channel_}, {"after", lastIds_[channel_]}, {"limit", kNoLimit}, {"wait", waitSeconds_}};
    Read(
        fields,
        [this](const Answer& answer) {
            isWaiting_ = false;
            Deliver(answer);
        },
        /*waits=*/true);
}

void ServiceChat::ReadNow() {
    wakeAt_ = kNever;
    Read({{"channel", channel_}, {"after", lastIds_[channel_]}, {"limit", kNoLimit}},
         [this](const Answer& answer) { Deliver(answer); });
}

void ServiceChat::Deliver(const Answer& answer) {
    const auto messages = answer.dictionary.List("messages");
    // A service that does not wait answers at once with nothing, and must not be asked again at once.
    wakeAt_ = connection_.Now() + (Waits() && !messages.empty() ? 0 : kPollSeconds);
    std::int64_t& lastId = lastIds_[channel_];
    ChatListener::Texts senders;
    ChatListener::Texts texts;
    for (const Dictionary& message : messages) {
        // A waiting poll and a read after a publish can bring the same messages. If the first
        // answer ended at 12, a second one with 11, 12 and 13 delivers just 13.
        if (message.Integer("id").value_or(0) <= lastId) continue;
        senders.push_back(message.Text("sender"));
        texts.push_back(message.Text("text"));
    }
    // Raised only after the loop, so that messages of one answer are not measured against each
    // other, and never lowered.
    lastId = std::max(lastId, answer.dictionary.Integer("last").value_or(0));
    if (!texts.empty()) listener_.Post(&ChatListener::OnGetMessages, channel_, senders, texts);
}

void ServiceChat::Leave() {
    if (!channel_.empty()) {
        connection_.Send("chat/leave", {{"channel", channel_}}, nullptr, Connection::OnQuit::Send);
    }
    channel_.clear();
    hasJoined_ = false;
    isWaiting_ = false;
    wakeAt_ = kNever;
    // Raised even without a channel, because `TryToConnect` and `Disconnect` rely on it to make
    // pending answers stale.
    ++epoch_;
}

// Setting the same state again posts nothing, so a repeated `Disconnect` is silent. The general
// event is posted before the specific one.
void ServiceChat::SetState(ChatState state) {
    if (state == state_) return;
    state_ = state;
    listener_.Post(&ChatListener::OnChatStateChange, state);
    if (state == ChatState::Connected) listener_.Post(&ChatListener::OnConnected);
    if (state == ChatState::Disconnected) listener_.Post(&ChatListener::OnDisconnected);
}

}  // namespace online
