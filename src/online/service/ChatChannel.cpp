/*
 * Serves one channel's chat from memory and counts who is present. Publish stores a message in the
 * database, then under mutex_ appends it to messages_, clears the cached answers and takes the
 * listeners, which it calls once mutex_ is free. Read builds its JSON from messages_ and keeps it
 * until the next message. publishing_ is taken before mutex_ and held throughout a Publish, while
 * readers need mutex_ alone. CountPresent expects mutex_ to be held already.
 */
#include "online/service/ChatChannel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>

#include "online/Answer.h"
#include "online/Protocol.h"

namespace online {

ChatChannel::ChatChannel(Database& database, std::string name)
    : database_(database), name_(std::move(name)), messages_(database.ChatHistory(name_)) {}

void ChatChannel::Publish(const std::string& user, const std::string& text, base::DateTime now) {
    const std::lock_guard turn(publishing_);
    // Ids follow the clock, so that a client's place in the channel outlasts a replaced database.
    const std::int64_t clockId = now.Ticks() / (base::DateTime::kTicksPerSecond / 1000);
    std::int64_t lastId = 0;
    {
        const std::lock_guard lock(mutex_);
        lastId = LastId();
    }
    // With a last id of 5000, a clock at 4990 gives 5001 and a clock at 7200 gives 7200. Ids rise
    // even if two messages share a millisecond.
    ChatMessage message{std::max(lastId + 1, clockId), user, text};
    database_.AddChatMessage(name_, message, kKeptMessages);
    std::vector<std::weak_ptr<const std::function<void()>>> woken;
    {
        const std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
        if (messages_.size() > kKeptMessages) messages_.erase(messages_.begin());
        woken.swap(listeners_);
        pruneAt_ = kFirstPrune;
        answers_.clear();
    }
    // A wake may call Read or Listen, since mutex_ is free, but not Publish, since this thread
    // still holds publishing_.
    for (const auto& listener : woken) {
        if (const auto wake = listener.lock()) (*wake)();
    }
}

ChatChannel::Listening ChatChannel::Listen(std::int64_t afterId, std::function<void()> wake) {
    const std::lock_guard lock(mutex_);
    // Checked under the same lock as the registration, so no message can slip in between them.
    if (LastId() > afterId) return nullptr;
    // Waits that ended without news leave their places behind.
    if (listeners_.size() >= pruneAt_) {
        std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
        // If 70 are still live, the next pruning waits for 140; if 10 are, for 64.
        pruneAt_ = std::max(kFirstPrune, 2 * listeners_.size());
    }
    auto listening = std::make_shared<const std::function<void()>>(std::move(wake));
    listeners_.push_back(listening);
    return listening;
}

std::shared_ptr<const std::string> ChatChannel::Read(std::int64_t afterId, std::size_t limit) {
    // Enough for every way that the game reads; others make theirs anew.
    constexpr std::size_t kMostAnswers = 16;
    const std::lock_guard lock(mutex_);
    auto& answer = answers_[{afterId, limit}];
    if (answer) return answer;
    const std::span newer(std::ranges::upper_bound(messages_, afterId, {}, &ChatMessage::id),
                          messages_.end());
    Json list = Json::array();
    for (const ChatMessage& message : newer.last(std::min(limit, newer.size()))) {
        list.push_back({{"id", message.id}, {"sender", message.sender}, {"text", message.text}});
    }
    auto made = std::make_shared<const std::string>(
        ToJsonText({{"messages", std::move(list)}, {"last", LastId()}, {"state", kStateSuccess}}));
    // The slot made above counts too, so a 17th distinct read empties the cache. That destroys
    // `answer`, so `made` is returned instead.
    if (answers_.size() > kMostAnswers) {
        answers_.clear();
        return made;
    }
    return answer = std::move(made);
}

bool ChatChannel::HasRoomFor(const std::string& user, base::DateTime now) {
    const std::lock_guard lock(mutex_);
    return CountPresent(now) < kCapacity || lastSeen_.contains(user);
}

bool ChatChannel::Admit(const std::string& user, base::DateTime now) {
    const std::lock_guard lock(mutex_);
    if (CountPresent(now) >= kCapacity && !lastSeen_.contains(user)) return false;
    lastSeen_[user] = now;
    return true;
}

void ChatChannel::Leave(const std::string& user) {
    const std::lock_guard lock(mutex_);
    lastSeen_.erase(user);
}

std::size_t ChatChannel::CountSubscribers(base::DateTime now) {
    const std::lock_guard lock(mutex_);
    return CountPresent(now);
}

std::size_t ChatChannel::CountPresent(base::DateTime now) {
    constexpr double kPresenceSeconds = 30;
    std::erase_if(lastSeen_,
                  [&](const auto& entry) { return now.SecondsSince(entry.second) > kPresenceSeconds; });
    return lastSeen_.size();
}

}  // namespace online
